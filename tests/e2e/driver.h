// What every end-to-end driver shares: it starts Ostrevin.exe, finds its
// windows through the real window system, reads and drives them, and counts
// the checks that fail. Drivers are Win32 programs run in the program's own
// Wine prefix (or on Windows itself) with the program's path and a work
// folder as their arguments; they print one line per failed check.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace e2e {

// Records a failed check with its message; the run goes on.
void check(bool ok, const char* format, ...);
void note(const char* format, ...);
// Prints the tally; returns the driver's exit code (0 when all passed).
int finish();

// Polls every 10 ms until `done` holds or `timeoutMs` has passed.
bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

struct Program {
    PROCESS_INFORMATION process = {};
    HWND dialog = nullptr;
};

// Starts the program and waits for its visible main dialog.
bool start(const char* exePath, Program& program, DWORD timeoutMs = 30000);
// Waits for the process to end; returns its exit code, or STILL_ACTIVE.
DWORD waitForExit(Program& program, DWORD timeoutMs = 10000);
// Ends the program if it still runs, and closes its handles.
void stop(Program& program);

// A visible top-level window of `processId` (0: of any process) whose class
// and caption match; null when none appears in time.
HWND findWindow(DWORD processId, const char* className, const char* caption,
                DWORD timeoutMs = 10000);

// A control's text, read across processes.
std::string textOf(HWND window);
std::string classOf(HWND window);

// Clicks a button or radio button and waits for the click to be handled.
void click(HWND button);
// Posts a command to the dialog, for commands that open a modal window.
void postCommand(HWND dialog, WORD command);
// Sends a command and waits until it is handled.
void sendCommand(HWND dialog, WORD command);

// Plain-text clipboard content; `available` is false when it holds no text.
std::string clipboardText(bool* available = nullptr);
void setClipboardText(const std::string& text);

// Memory in the program's process, for messages that take a pointer.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, SIZE_T size);
    ~RemoteBuffer();
    void* address() const { return remote; }
    bool read(void* into, SIZE_T size) const;
    bool write(const void* from, SIZE_T size) const;

private:
    HANDLE process;
    void* remote;
};

}  // namespace e2e

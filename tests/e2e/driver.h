// What every end-to-end driver shares: it starts Ostrevin.exe, finds its
// windows through the real window system, reads and drives them, and counts
// the checks that fail. Drivers are Win32 programs run in the program's own
// Wine prefix (or on Windows itself) with the program's path and a work
// folder as their arguments; they print one line per failed check.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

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

// The process that owns a window.
DWORD processOf(HWND window);
// The visible top-level windows of `processId`.
std::vector<HWND> visibleWindowsOf(DWORD processId);
// The first visible top-level window, of any process, for which `matches`
// holds; null when none appears in time.
HWND findWindowWhere(const std::function<bool(HWND)>& matches, DWORD timeoutMs = 10000);

// The window that has the keyboard focus in thread `threadId`, or null.
HWND focusOf(DWORD threadId);
// Sends `window` a message that does nothing and waits for the answer. A
// thread takes sent messages only when it looks at its queue again, so once
// this returns, the command it was busy with has run to its end.
bool syncWith(HWND window, DWORD timeoutMs = 10000);
// Clicks a toolbar button of another process at its centre, as the mouse
// would: its rectangle through the program's memory, then a posted button
// down and up. Returns false when the button or its rectangle is not found.
bool clickToolbarButton(HANDLE process, HWND toolbar, int command);
// Leaves the clipboard with no data at all.
void emptyClipboard();

// Whole files, and the names in a folder (sorted, without "." and ".."), for
// checking what the program wrote. Read a file only once the program is done
// with it: while the reader holds it open, the system may refuse to replace it.
bool readFile(const std::string& path, std::string& bytes);
bool writeFile(const std::string& path, const std::string& bytes);
std::vector<std::string> folderEntries(const std::string& folder);
// The system's words for an error code, without the closing line break.
std::string systemWords(DWORD error);

}  // namespace e2e

/*
 * Starts the program, finds its windows, reads and drives them with window messages, and counts
 * the checks made on the way. start fills a Program with the process handles and the main dialog
 * for later calls to use, and stop closes the handles and resets it. check adds to two counters
 * that finish turns into the exit code, so finish comes last. Waits for windows and for the
 * clipboard poll through waitUntil. Window searches pass a struct on the caller's stack through
 * LPARAM to an EnumWindows callback, which stores its result there.
 */
#include "driver.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace e2e {

namespace {

// Plain counters without locking, so check has to be called from one thread at a time.
int checks = 0;
int failures = 0;

// What to look for and where the answer goes. Process id 0 accepts any process, and a null class
// name or caption leaves that test out.
struct Search {
    DWORD processId;
    const char* className;
    const char* caption;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter) {
    Search& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search.processId != 0 && owner != search.processId) return TRUE;
    if (!IsWindowVisible(window)) return TRUE;
    if (search.className != nullptr && classOf(window) != search.className) return TRUE;
    // The caption comes last because textOf sends messages to the other window and may wait for
    // it, while the tests above are quick.
    if (search.caption != nullptr && textOf(window) != search.caption) return TRUE;
    search.found = window;
    // FALSE ends the enumeration, so the first match is the one kept.
    return FALSE;
}

}  // namespace

void check(bool ok, const char* format, ...) {
    ++checks;
    if (ok) return;
    ++failures;
    std::va_list args;
    va_start(args, format);
    std::printf("FAIL: ");
    std::vprintf(format, args);
    std::printf("\n");
    // Flushed at once, so the line is not lost if the driver is killed later.
    std::fflush(stdout);
    va_end(args);
}

void note(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    std::printf("\n");
    std::fflush(stdout);
    va_end(args);
}

int finish() {
    std::printf("%d checks, %d failed\n", checks, failures);
    std::fflush(stdout);
    // A run that made no checks counts as failed: 0 checks and 0 failures return 1.
    return failures == 0 && checks > 0 ? 0 : 1;
}

// Tries the condition before it looks at the clock, so even a timeout of 0 gives it one try. It
// sleeps on the calling thread and handles no window messages meanwhile.
bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD started = GetTickCount();
    for (;;) {
        if (done()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to
        // 0x00000010 is 32 ms.
        if (GetTickCount() - started >= timeoutMs) return false;
        Sleep(10);
    }
}

// False can also mean that the process runs but its dialog was not seen in time; the handles are
// then still held, and stop is needed to end it.
bool start(const char* exePath, Program& program, DWORD timeoutMs) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as one argument.
    std::string commandLine = std::string("\"") + exePath + "\"";
    if (!CreateProcessA(exePath, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &program.process)) {
        note("cannot start %s (error %lu)", exePath, GetLastError());
        return false;
    }
    // "#32770" is the system's window class for dialogs.
    program.dialog = findWindow(program.process.dwProcessId, "#32770", "Ostrevin", timeoutMs);
    if (program.dialog == nullptr) note("the main dialog did not appear");
    return program.dialog != nullptr;
}

// Returns STILL_ACTIVE (259) when the process has not ended within the timeout.
DWORD waitForExit(Program& program, DWORD timeoutMs) {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(program.process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(program.process.hProcess, &code);
    }
    return code;
}

// Ends the process if it still runs. The reset at the end nulls the handles, so a second call
// returns at once.
void stop(Program& program) {
    if (program.process.hProcess == nullptr) return;
    if (WaitForSingleObject(program.process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(program.process.hProcess, 99);
        // TerminateProcess only begins the ending, so this gives the process up to five seconds to
        // be gone.
        WaitForSingleObject(program.process.hProcess, 5000);
    }
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    program = Program();
}

HWND findWindow(DWORD processId, const char* className, const char* caption, DWORD timeoutMs) {
    Search search = {processId, className, caption, nullptr};
    waitUntil(
        [&] {
            EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

// Uses timed sends, so a hung window gives an empty string instead of blocking the driver.
std::string textOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
        return std::string();
    }
    // The reported length leaves out the terminating null: 8 characters need 9 bytes, and copied
    // then comes back as 8.
    std::vector<char> text(length + 1);
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    return std::string(text.data(), copied);
}

std::string classOf(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A sent click returns only after the button has handled it; if it opens a modal dialog, the
// driver waits here until that dialog closes.
void click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// Posting returns at once, which suits a command that opens a modal dialog the driver must then
// work in.
void postCommand(HWND dialog, WORD command) { PostMessageA(dialog, WM_COMMAND, command, 0); }

void sendCommand(HWND dialog, WORD command) { SendMessageA(dialog, WM_COMMAND, command, 0); }

std::string clipboardText(bool* available) {
    std::string text;
    bool found = false;
    // Only one window can hold the clipboard open at a time, so opening is retried for up to two
    // seconds.
    if (waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000)) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
                // The memory belongs to the clipboard, so the text is copied out before unlocking
                // and closing, and the handle is not freed.
                text = bytes;
                found = true;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    // Tells an empty text on the clipboard from no text at all, since both return an empty string.
    if (available != nullptr) *available = found;
    return text;
}

void setClipboardText(const std::string& text) {
    if (!waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000)) return;
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (data != nullptr) {
        char* bytes = static_cast<char*>(GlobalLock(data));
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(data);
        // Once this succeeds the system owns the memory, so it must not be freed here. The block
        // has to be movable and unlocked by then.
        SetClipboardData(CF_TEXT, data);
    }
    CloseClipboard();
}

// Memory inside another process, for messages whose pointer the receiver uses in its own address
// space. The process handle is borrowed and must stay open until the destructor has run.
RemoteBuffer::RemoteBuffer(HANDLE process, SIZE_T size)
    : process(process),
      remote(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
    if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
}

bool RemoteBuffer::read(void* into, SIZE_T size) const {
    SIZE_T done = 0;
    // A partial transfer counts as failure.
    return ReadProcessMemory(process, remote, into, size, &done) && done == size;
}

bool RemoteBuffer::write(const void* from, SIZE_T size) const {
    SIZE_T done = 0;
    return WriteProcessMemory(process, remote, from, size, &done) && done == size;
}

namespace {

struct WindowList {
    DWORD processId;
    std::vector<HWND> windows;
};

// Returns TRUE even after a match, because every window of the process is wanted.
BOOL CALLBACK collectVisible(HWND window, LPARAM parameter) {
    WindowList& list = *reinterpret_cast<WindowList*>(parameter);
    if (IsWindowVisible(window) && processOf(window) == list.processId) list.windows.push_back(window);
    return TRUE;
}

struct Predicate {
    // A reference to the caller's function, valid because findWindowWhere does not return until
    // the search is over.
    const std::function<bool(HWND)>& matches;
    HWND found;
};

BOOL CALLBACK matchPredicate(HWND window, LPARAM parameter) {
    Predicate& search = *reinterpret_cast<Predicate*>(parameter);
    if (!IsWindowVisible(window) || !search.matches(window)) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

DWORD processOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

std::vector<HWND> visibleWindowsOf(DWORD processId) {
    WindowList list = {processId, {}};
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&list));
    return list.windows;
}

HWND findWindowWhere(const std::function<bool(HWND)>& matches, DWORD timeoutMs) {
    Predicate search = {matches, nullptr};
    waitUntil(
        [&] {
            EnumWindows(matchPredicate, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

// The focus belongs to a thread's input state, so it is asked for by thread id. Null means no
// focus or a failed query.
HWND focusOf(DWORD threadId) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

// WM_NULL does nothing, so an answer shows only that the window's thread is taking messages. Sent
// messages go ahead of posted ones, so posted input may still be waiting.
bool syncWith(HWND window, DWORD timeoutMs) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0;
}

// Finds the button by its command id, then clicks the middle of its rectangle. The toolbar writes
// that rectangle through a pointer valid in its own process, hence the RemoteBuffer.
bool clickToolbarButton(HANDLE process, HWND toolbar, int command) {
    const LRESULT index = SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0);
    if (index < 0) return false;
    RemoteBuffer remote(process, sizeof(RECT));
    RECT button = {};
    if (remote.address() == nullptr ||
        !SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote.address())) ||
        !remote.read(&button, sizeof button)) {
        return false;
    }
    // A button from 23 to 46 across and 2 to 24 down is clicked at 34, 13, in the toolbar's client
    // coordinates.
    const LPARAM centre = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    // Posted, so the function returns before the command has run; callers have to wait for its
    // effect.
    PostMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(toolbar, WM_LBUTTONUP, 0, centre);
    return true;
}

void emptyClipboard() {
    if (!waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000)) return;
    EmptyClipboard();
    CloseClipboard();
}

bool readFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Sharing all, so that the reader gets in the way of no other program.
    const DWORD everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, everyone, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char chunk[4096];
    DWORD got = 0;
    bool ok = true;
    // A successful read of 0 bytes is the end of the file, while a failed read makes ok false;
    // bytes then keeps what was read before the failure.
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != FALSE) && got > 0) {
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    return ok;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    // CloseHandle stands first so that the file is closed even when the write failed.
    return CloseHandle(file) && ok;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    // A folder that cannot be listed gives the same empty list as an empty one.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string systemWords(DWORD error) {
    // Some system messages contain inserts such as %1; no arguments are given for them, so they
    // are left as they stand.
    char words[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                  0, words, sizeof words, nullptr);
    while (length > 0 && (words[length - 1] == '\r' || words[length - 1] == '\n')) words[--length] = '\0';
    return words;
}

}  // namespace e2e

#include "driver.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace e2e {

namespace {

int checks = 0;
int failures = 0;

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
    if (search.caption != nullptr && textOf(window) != search.caption) return TRUE;
    search.found = window;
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
    return failures == 0 && checks > 0 ? 0 : 1;
}

bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD started = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - started >= timeoutMs) return false;
        Sleep(10);
    }
}

bool start(const char* exePath, Program& program, DWORD timeoutMs) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string commandLine = std::string("\"") + exePath + "\"";
    if (!CreateProcessA(exePath, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &program.process)) {
        note("cannot start %s (error %lu)", exePath, GetLastError());
        return false;
    }
    program.dialog = findWindow(program.process.dwProcessId, "#32770", "Ostrevin", timeoutMs);
    if (program.dialog == nullptr) note("the main dialog did not appear");
    return program.dialog != nullptr;
}

DWORD waitForExit(Program& program, DWORD timeoutMs) {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(program.process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(program.process.hProcess, &code);
    }
    return code;
}

void stop(Program& program) {
    if (program.process.hProcess == nullptr) return;
    if (WaitForSingleObject(program.process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(program.process.hProcess, 99);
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

std::string textOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
        return std::string();
    }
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

void click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void postCommand(HWND dialog, WORD command) { PostMessageA(dialog, WM_COMMAND, command, 0); }

void sendCommand(HWND dialog, WORD command) { SendMessageA(dialog, WM_COMMAND, command, 0); }

std::string clipboardText(bool* available) {
    std::string text;
    bool found = false;
    if (waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000)) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
                text = bytes;
                found = true;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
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
        SetClipboardData(CF_TEXT, data);
    }
    CloseClipboard();
}

RemoteBuffer::RemoteBuffer(HANDLE process, SIZE_T size)
    : process(process),
      remote(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
    if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
}

bool RemoteBuffer::read(void* into, SIZE_T size) const {
    SIZE_T done = 0;
    return ReadProcessMemory(process, remote, into, size, &done) && done == size;
}

bool RemoteBuffer::write(const void* from, SIZE_T size) const {
    SIZE_T done = 0;
    return WriteProcessMemory(process, remote, from, size, &done) && done == size;
}

}  // namespace e2e

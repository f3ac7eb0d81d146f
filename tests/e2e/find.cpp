/*
 * Looks for windows by polling: each round takes a fresh list of the visible top-level windows and
 * runs a predicate over it, until one window is accepted or the time is up. findWindow builds its
 * predicate from process, class and caption and hands it to findWindowWhere, which runs it inside
 * waitUntil. Nothing is kept between rounds, so a window that appears late is still found.
 */
#include "find.h"

#include "send.h"

namespace e2e {

namespace {

// Every visible top-level window, in the window system's order.
BOOL CALLBACK collectVisible(HWND window, LPARAM parameter) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

std::vector<HWND> visibleWindows() {
    std::vector<HWND> windows;
    EnumWindows(collectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD started = GetTickCount();
    for (;;) {
        if (done()) return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms. Since `done` is asked first, a timeout of 0 still gets one try.
        if (GetTickCount() - started >= timeoutMs) return false;
        Sleep(10);
    }
}

DWORD processOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

std::vector<HWND> visibleWindowsOf(DWORD processId) {
    std::vector<HWND> windows;
    for (HWND window : visibleWindows()) {
        if (processOf(window) == processId) windows.push_back(window);
    }
    return windows;
}

HWND findWindowWhere(const std::function<bool(HWND)>& matches, DWORD timeoutMs) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            for (HWND window : visibleWindows()) {
                if (matches(window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

HWND findWindow(DWORD processId, const char* className, const char* caption, DWORD timeoutMs) {
    return findWindowWhere(
        [&](HWND window) {
            // The caption last: reading it is a message to the window's owner.
            return (processId == 0 || processOf(window) == processId) &&
                   (className == nullptr || classOf(window) == className) &&
                   (caption == nullptr || textOf(window) == caption);
        },
        timeoutMs);
}

HWND focusOf(HWND window) {
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return thread != 0 && GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

}  // namespace e2e

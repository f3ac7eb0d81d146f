// Finding windows and waiting for them, through the real window system.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace e2e {

// Polls every 10 ms until `done` holds or `timeoutMs` has passed.
bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

// The process that owns a window.
DWORD processOf(HWND window);
// The visible top-level windows of `processId`.
std::vector<HWND> visibleWindowsOf(DWORD processId);
// The first visible top-level window, of any process, for which `matches`
// holds; null when none appears in time.
HWND findWindowWhere(const std::function<bool(HWND)>& matches, DWORD timeoutMs = 10000);
// A visible top-level window of `processId` (0: of any process) whose class
// and caption match (null: any); null when none appears in time.
HWND findWindow(DWORD processId, const char* className, const char* caption, DWORD timeoutMs = 10000);
// The window that has the keyboard focus in the thread that runs `window`,
// or null.
HWND focusOf(HWND window);

}  // namespace e2e

/*
 * Reads, presses and waits for the system's dialogs through their control ids, with wide text and
 * posted clicks.
 */
#include "system_dialogs.h"

#include "find.h"
#include "send.h"

namespace e2e {

std::string messageBoxText(HWND box) { return wideTextOf(GetDlgItem(box, MESSAGE_BOX_TEXT)); }

void press(HWND dialog, int button) { post(GetDlgItem(dialog, button), BM_CLICK); }

bool gone(HWND window, DWORD timeoutMs) {
    return waitUntil([&] { return !IsWindow(window); }, timeoutMs);
}

}  // namespace e2e

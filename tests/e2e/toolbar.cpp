/*
 * Queries and clicks a toolbar that lives in another process. A message that fills a structure
 * needs an address valid in that process, so the structure goes through a RemoteBuffer and is read
 * back after the answer.
 */
#include "toolbar.h"

#include "remote_buffer.h"
#include "send.h"

namespace e2e {

int toolbarEntries(HWND toolbar) {
    DWORD_PTR count = 0;
    return send(toolbar, TB_BUTTONCOUNT, 0, 0, &count) ? static_cast<int>(count) : -1;
}

bool toolbarEntry(HANDLE process, HWND toolbar, int index, TBBUTTON& entry) {
    RemoteBuffer remote(process, sizeof entry);
    const TBBUTTON blank = {};
    DWORD_PTR found = 0;
    // The order matters: blank the remote entry, let the toolbar fill it, then copy it back; a
    // failed step skips the rest.
    return remote.write(&blank, sizeof blank) &&
           send(toolbar, TB_GETBUTTON, index, remote.parameter(), &found) && found != 0 &&
           remote.read(&entry, sizeof entry);
}

bool clickToolbarButton(HANDLE process, HWND toolbar, int command) {
    DWORD_PTR index = 0;
    // An unknown command is answered with -1, which shows as negative only once the unsigned index
    // is cast.
    if (!send(toolbar, TB_COMMANDTOINDEX, command, 0, &index) || static_cast<LRESULT>(index) < 0) {
        return false;
    }
    RemoteBuffer remote(process, sizeof(RECT));
    RECT button = {};
    DWORD_PTR found = 0;
    if (!send(toolbar, TB_GETITEMRECT, index, remote.parameter(), &found) || found == 0 ||
        !remote.read(&button, sizeof button)) {
        return false;
    }
    const LPARAM centre = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    post(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    post(toolbar, WM_LBUTTONUP, 0, centre);
    return true;
}

}  // namespace e2e

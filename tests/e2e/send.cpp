/*
 * Carries messages to the program's windows and turns a missing answer into a report. Sent
 * messages, ANSI or wide, all pass through deliver, which tells a window that is gone (false) from
 * one that hangs (fatal); posted ones go through post, which checks only that they were queued.
 * The text readers and setters and the click and command helpers are built on these two paths.
 */
#include "send.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "files.h"
#include "report.h"

namespace e2e {

namespace {

struct MessageName {
    UINT message;
    const char* name;
};

// The messages the drivers send; others are shown by number.
const MessageName MESSAGE_NAMES[] = {
    {WM_NULL, "WM_NULL"},
    {WM_SETTEXT, "WM_SETTEXT"},
    {WM_GETTEXT, "WM_GETTEXT"},
    {WM_CLOSE, "WM_CLOSE"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
    {WM_CHAR, "WM_CHAR"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"},
    {BM_CLICK, "BM_CLICK"},
    {BM_GETCHECK, "BM_GETCHECK"},
    {EM_GETSEL, "EM_GETSEL"},
    {EM_SETSEL, "EM_SETSEL"},
    {STM_GETICON, "STM_GETICON"},
    {TB_BUTTONCOUNT, "TB_BUTTONCOUNT"},
    {TB_GETBUTTON, "TB_GETBUTTON"},
    {TB_GETITEMRECT, "TB_GETITEMRECT"},
    {TB_COMMANDTOINDEX, "TB_COMMANDTOINDEX"},
};

// More than any control of the program holds (an edit box takes 30,000).
const std::size_t MAX_TEXT = 1 << 16;

// Starts with the number and replaces it when the table knows the message. Commands also get the
// two halves of wParam: WM_COMMAND with 0x00010002 reads "WM_COMMAND 2 (code 1)".
std::string nameOf(UINT message, WPARAM wParam) {
    char text[64];
    std::snprintf(text, sizeof text, "message 0x%04x", message);
    for (const MessageName& known : MESSAGE_NAMES) {
        if (known.message == message) std::snprintf(text, sizeof text, "%s", known.name);
    }
    std::string name = text;
    if (message == WM_COMMAND || message == WM_SYSCOMMAND) {
        std::snprintf(text, sizeof text, " %u (code %u)", LOWORD(wParam), HIWORD(wParam));
        name += text;
    }
    return name;
}

// `send`, by the ANSI or the wide form of the call.
bool deliver(bool wide, HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer) {
    DWORD_PTR result = 0;
    if (answer != nullptr) *answer = 0;
    // Cleared first, so that the error read after a failure cannot be left over from an earlier
    // call.
    SetLastError(ERROR_SUCCESS);
    const LRESULT sent =
        wide ? SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, REPLY_MS, &result)
             : SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, REPLY_MS, &result);
    // This says only that the call succeeded; the window's own answer is in `result`, and an
    // answer of 0 is still an answer.
    if (sent) {
        if (answer != nullptr) *answer = result;
        return true;
    }
    // Kept at once, because the calls below may overwrite it.
    const DWORD error = GetLastError();
    // Tested before the error is looked at: a window destroyed while the message was under way is
    // the caller's matter, not a hang.
    if (!IsWindow(window)) return false;
    const std::string what = nameOf(message, wParam);
    if (error == ERROR_TIMEOUT) {
        fatal("%s did not answer %s within %lu ms: the program hangs", describe(window).c_str(), what.c_str(),
              REPLY_MS);
    }
    fatal("%s cannot be sent to %s (error %lu)", what.c_str(), describe(window).c_str(), error);
}

}  // namespace

bool send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer) {
    return deliver(false, window, message, wParam, lParam, answer);
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool posted = PostMessageA(window, message, wParam, lParam) != FALSE;
    // Read before the arguments of check are built, since nameOf and describe make calls of their
    // own.
    const DWORD error = posted ? ERROR_SUCCESS : GetLastError();
    check(posted, "step \"%s\": %s can be posted to %s (error %lu)", currentStep(),
          nameOf(message, wParam).c_str(), describe(window).c_str(), error);
}

bool click(HWND button) { return send(button, BM_CLICK); }

bool sendCommand(HWND dialog, WORD command) { return send(dialog, WM_COMMAND, command); }

void postCommand(HWND dialog, WORD command) { post(dialog, WM_COMMAND, command); }

// WM_NULL asks nothing of the window, so waiting for its answer is the whole effect.
bool syncWith(HWND window) { return send(window, WM_NULL); }

// WM_GETTEXT into a buffer that grows until the text fits: this Wine answers
// an ANSI WM_GETTEXTLENGTH to a busy thread without any time-out, so a hung
// program would hang the driver too.
std::string textOf(HWND window) {
    // The buffer grows through 1024, 4096 and 16384 to 65536 characters, which is MAX_TEXT, and
    // the loop ends there.
    for (std::vector<char> text(1024);; text.resize(text.size() * 4)) {
        DWORD_PTR copied = 0;
        if (!send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied)) {
            return std::string();
        }
        // `copied` leaves out the closing null, so a full buffer may mean a cut text: 1023
        // characters in 1024 are read again with 4096, while 1022 are taken as complete. At
        // MAX_TEXT the text is returned as it is.
        if (copied + 1 < text.size() || text.size() >= MAX_TEXT) return std::string(text.data(), copied);
    }
}

bool setText(HWND window, const std::string& text) {
    DWORD_PTR done = 0;
    // Two conditions: the message was answered, and the window accepted the text.
    return send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &done) && done != 0;
}

std::string wideTextOf(HWND window) {
    for (std::vector<wchar_t> text(1024);; text.resize(text.size() * 4)) {
        DWORD_PTR copied = 0;
        if (!deliver(true, window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied)) {
            return std::string();
        }
        // Sizes here count wide characters, not bytes; the conversion to UTF-8 comes only once the
        // whole text is read.
        if (copied + 1 < text.size() || text.size() >= MAX_TEXT) return utf8(std::wstring(text.data(), copied));
    }
}

bool setWideText(HWND window, const std::string& text) {
    const std::wstring typed = wide(text);
    DWORD_PTR done = 0;
    return deliver(true, window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()), &done) && done != 0;
}

std::string classOf(HWND window) {
    // Starts empty, so a window that is gone gives an empty name.
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Sends the window no message, so deliver can describe a window that has stopped answering.
std::string describe(HWND window) {
    char text[320];
    std::snprintf(text, sizeof text, "%s %d (window %p)", classOf(window).c_str(), GetDlgCtrlID(window),
                  static_cast<void*>(window));
    return text;
}

}  // namespace e2e

/*
 * Reads, replaces and empties the clipboard's plain text, each call opening the clipboard through
 * one retrying helper and closing it again so that other programs can use it.
 */
#include "clipboard.h"

#include <windows.h>

#include <cstring>

#include "find.h"
#include "report.h"

namespace e2e {

namespace {

// The program may hold the clipboard for a moment; a clipboard that stays
// taken is a failed check.
bool openClipboard() {
    const bool opened = waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 2000);
    check(opened, "step \"%s\": the clipboard can be opened", currentStep());
    return opened;
}

}  // namespace

std::string clipboardText(bool* available) {
    std::string text;
    bool found = false;
    if (openClipboard()) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
                // The memory stays the clipboard's, so the text is copied before the unlock and
                // close, and the handle is not freed.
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
    if (!openClipboard()) return;
    EmptyClipboard();
    // CF_TEXT ends at a zero byte, hence one byte more: "abc" takes 4.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (data != nullptr) {
        char* bytes = static_cast<char*>(GlobalLock(data));
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(data);
        // On success the system owns the block; only a refused one is still ours to free.
        if (SetClipboardData(CF_TEXT, data) == nullptr) GlobalFree(data);
    }
    CloseClipboard();
}

void emptyClipboard() {
    if (!openClipboard()) return;
    EmptyClipboard();
    CloseClipboard();
}

}  // namespace e2e

// The clipboard, as the program's Cut, Copy and Paste see it.
#pragma once

#include <string>

namespace e2e {

// Plain-text content; `available` is false when it holds no text.
std::string clipboardText(bool* available = nullptr);
void setClipboardText(const std::string& text);
// Leaves the clipboard with no data at all.
void emptyClipboard();

}  // namespace e2e

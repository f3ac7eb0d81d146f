// The list --audit reads: ASCII or UTF-8 text, one password a line, LF or
// CRLF, blank lines skipped. Each line keeps its number in the file, and no
// more of its text than tells that it is too long.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace ostrevin {

struct ListedPassword {
    std::size_t line;    // from 1, blank lines counted
    std::string text;    // at most `kept` characters of the line
    std::size_t length;  // the whole line's, without its line end
};

enum class ListReading {
    Read,
    StreamFailed,  // what came before has been taken
    WideText,      // UTF-16, by its byte order mark: nothing taken
};

// Calls take(listed) for every line that is not blank, keeping at most `kept`
// characters of each. A UTF-8 byte order mark before the first line, as
// Notepad may write, is not part of it.
ListReading readPasswordList(std::FILE* in, std::size_t kept,
                             const std::function<void(const ListedPassword&)>& take);

}  // namespace ostrevin

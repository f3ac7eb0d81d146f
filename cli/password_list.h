// The list --audit reads: one password a line, LF or CRLF, blank lines
// skipped. Each line keeps its number in the file, and no more of its text
// than tells that it is too long.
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

// Calls take(listed) for every line that is not blank, keeping at most `kept`
// characters of each. Returns false when the stream fails; what came before
// has been taken.
bool readPasswordList(std::FILE* in, std::size_t kept,
                      const std::function<void(const ListedPassword&)>& take);

}  // namespace ostrevin

// Reading the list byte by byte: a CR counts as part of the line end only
// right before its LF, and a last line without one still counts.
#include "password_list.h"

namespace ostrevin {

bool readPasswordList(std::FILE* in, std::size_t kept,
                      const std::function<void(const ListedPassword&)>& take) {
    ListedPassword listed{1, "", 0};
    bool carriageReturn = false;  // the line so far ends with a CR not yet counted
    auto character = [&](char c) {
        if (listed.text.size() < kept) listed.text += c;
        ++listed.length;
    };
    auto endLine = [&] {
        if (listed.length > 0) take(listed);
        listed.text.clear();
        listed.length = 0;
        ++listed.line;
    };
    for (int c; (c = std::fgetc(in)) != EOF;) {
        if (c == '\n') {
            carriageReturn = false;
            endLine();
            continue;
        }
        if (carriageReturn) character('\r');
        carriageReturn = c == '\r';
        if (!carriageReturn) character(static_cast<char>(c));
    }
    if (carriageReturn) character('\r');
    if (std::ferror(in)) return false;
    if (listed.length > 0) take(listed);
    return true;
}

}  // namespace ostrevin

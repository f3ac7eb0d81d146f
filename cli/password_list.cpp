// Reading the list byte by byte: a CR counts as part of the line end only
// right before its LF, and a last line without one still counts. The first
// bytes tell a byte order mark.
#include "password_list.h"

namespace ostrevin {

ListReading readPasswordList(std::FILE* in, std::size_t kept,
                             const std::function<void(const ListedPassword&)>& take) {
    unsigned char start[3];
    const std::size_t started = std::fread(start, 1, sizeof start, in);
    if (started >= 2 && ((start[0] == 0xFF && start[1] == 0xFE) ||
                         (start[0] == 0xFE && start[1] == 0xFF))) {
        return ListReading::WideText;
    }
    const bool utf8Mark = started == 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF;
    std::size_t given = utf8Mark ? started : 0;
    auto nextByte = [&]() -> int { return given < started ? start[given++] : std::fgetc(in); };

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
    for (int c; (c = nextByte()) != EOF;) {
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
    if (std::ferror(in)) return ListReading::StreamFailed;
    if (listed.length > 0) take(listed);
    return ListReading::Read;
}

}  // namespace ostrevin

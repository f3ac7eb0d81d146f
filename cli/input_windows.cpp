// The file is opened by its UTF-16 name, so the file named is the file read;
// standard input is put in binary mode, so that a CR reaches the reader.
#include <fcntl.h>
#include <io.h>

#include "input.h"
#include "wide_text.h"

namespace ostrevin {

std::FILE* openInput(const std::string& name) {
    if (name == "-") {
        _setmode(_fileno(stdin), _O_BINARY);
        return stdin;
    }
    return _wfopen(wideOf(name).c_str(), L"rb");
}

}  // namespace ostrevin

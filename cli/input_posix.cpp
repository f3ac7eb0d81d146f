// The file's name is the argument's bytes.
#include "input.h"

namespace ostrevin {

std::FILE* openInput(const std::string& name) {
    if (name == "-") return stdin;
    return std::fopen(name.c_str(), "rb");
}

}  // namespace ostrevin

// Opening the file --audit names, as the system names it.
#pragma once

#include <cstdio>
#include <string>

namespace ostrevin {

// `name` as the command line gave it (on Windows, UTF-8 made from the UTF-16
// argument); "-" is standard input, read as bytes. Null when it cannot be
// opened, with errno set.
std::FILE* openInput(const std::string& name);

}  // namespace ostrevin

// Whether a stream goes to a terminal, where a progress line can be redrawn.
#pragma once

#include <cstdio>

namespace ostrevin {

bool isTerminal(std::FILE* stream);

}  // namespace ostrevin

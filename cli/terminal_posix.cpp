#include <unistd.h>

#include "terminal.h"

namespace ostrevin {

bool isTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

}  // namespace ostrevin

// The main dialog: the program's only window.
#pragma once

#include <windows.h>

namespace ostrevin {

// Runs the main dialog modally, with its resources from `instance`, until it
// ends.
void runMainDialog(HINSTANCE instance);

}  // namespace ostrevin

// Save: writes `batch` to a file the user chooses. `dialog` owns the report
// of a failure; `instance` is the program's module.
#pragma once

#include <windows.h>

#include "fixed_text.h"

namespace ostrevin {

// `batch` is read once the user has confirmed a name, so a Generate while the
// save dialog is open counts.
void onSave(HWND dialog, HINSTANCE instance, const OutputText& batch);

}  // namespace ostrevin

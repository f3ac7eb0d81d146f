// Help opens the program's help file in the system's help viewer; About shows
// who made the program and offers to open its homepage.
#include "help_about.h"

#include <shellapi.h>

#include "product.h"
#include "version.h"

namespace ostrevin {

namespace {

const char HELP_FILE[] = "duradovi.rur";

// Lines 3 and 7 look empty but hold spaces.
const char ABOUT_TEXT[] =
    PRODUCT_NAME "  Version " VERSION_TEXT "\n"
    AUTHOR_LINE "\n"
    "  \n"
    "All comments, suggestions, questions send\n"
    "        to " CONTACT_ADDRESS "  .\n"
    HOMEPAGE_ADDRESS "\n"
    " \n"
    "                Do you wish go to the Homepage now?";

}  // namespace

// Whatever the viewer makes of a missing file is its own to show.
void onHelp(HWND dialog) { WinHelpA(dialog, HELP_FILE, HELP_CONTENTS, 0); }

void onAbout(HWND dialog) {
    if (MessageBoxA(dialog, ABOUT_TEXT, PRODUCT_NAME, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        ShellExecuteA(nullptr, nullptr, HOMEPAGE_ADDRESS, nullptr, nullptr, SW_HIDE);
    }
}

}  // namespace ostrevin

// Drives Help and About of the real program. Help, from the menu and from the
// toolbar's last button, hands "duradovi.rur" to the help viewer, whose
// complaint about the missing file is its own; the program shows nothing and
// keeps working. About shows the product's box; No closes it and nothing
// more, Yes hands the homepage to the shell once.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver.h"
#include "expected_dialog.h"
#include "product.h"
#include "resource.h"
#include "version.h"

namespace {

const char HELP_FILE[] = "duradovi.rur";
const char HELP_VIEWER_BOX[] = "ERROR";

const DWORD WINDOW_TIMEOUT_MS = 20000;
const DWORD BROWSER_TIMEOUT_MS = 15000;
// How long a second address, or one after No, is given to turn up; the
// shell's first one takes about 0.1 s here.
const DWORD BROWSER_GRACE_MS = 2000;

const char* const ABOUT_LINES[] = {
    PRODUCT_NAME "  Version " VERSION_TEXT,
    AUTHOR_LINE,
    "  ",
    "All comments, suggestions, questions send",
    "        to " CONTACT_ADDRESS "  .",
    HOMEPAGE_ADDRESS,
    " ",
    "                Do you wish go to the Homepage now?",
};

std::string aboutText() {
    std::string text;
    for (const char* line : ABOUT_LINES) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::string describe(HWND window) {
    return e2e::classOf(window) + " \"" + e2e::textOf(window) + "\"";
}

// No window of the program is showing besides the main dialog and `allowed`.
void checkShowsNothingElse(const e2e::Program& program, HWND allowed, const char* when) {
    for (HWND window : e2e::visibleWindowsOf(program.process.dwProcessId)) {
        if (window == program.dialog || window == allowed) continue;
        e2e::check(false, "%s: the program shows a window of its own: %s", when,
                   describe(window).c_str());
    }
}

// A Generate posted to the dialog is handled only by its message loop, so a
// filled password box shows the loop runs again.
bool checkStillWorks(const e2e::Program& program, const char* when) {
    e2e::step("%s: Generate", when);
    HWND passwords = GetDlgItem(program.dialog, IDC_PASSWORDS);
    e2e::setText(passwords, "");
    e2e::postCommand(program.dialog, IDC_GENERATE);
    std::string text;
    const bool filled = e2e::waitUntil([&] {
        text = e2e::textOf(passwords);
        return !text.empty();
    });
    e2e::check(filled, "%s: a Generate fills the password box", when);
    // The start settings: one password of four characters and six spaces.
    e2e::check(!filled || (text.size() == 10 && text.compare(4, 6, "      ") == 0),
               "%s: the password box holds one 4-character password and six spaces, not \"%s\"",
               when, text.c_str());
    return filled;
}

// --- Help -------------------------------------------------------------------

void askHelpFromMenu(const e2e::Program& program) { e2e::postCommand(program.dialog, IDM_HELP); }

// Clicks the Help button, the toolbar's last, with the mouse at its centre.
void clickHelpButton(const e2e::Program& program) {
    HWND toolbar = GetDlgItem(program.dialog, IDC_TOOLBAR);
    const int entries = e2e::toolbarEntries(toolbar);
    const int expected = static_cast<int>(e2e::TOOLBAR_BUTTON_COUNT);
    e2e::check(entries == expected, "the toolbar has %d entries, not %d", expected, entries);

    TBBUTTON button = {};
    const bool described = e2e::toolbarEntry(program.process.hProcess, toolbar, expected - 1, button);
    e2e::check(described && button.idCommand == IDM_HELP, "the toolbar's last button sends %d, not %d",
               IDM_HELP, button.idCommand);

    e2e::check(e2e::clickToolbarButton(program.process.hProcess, toolbar, IDM_HELP),
               "the toolbar gives the Help button's place");
}

struct HelpRoute {
    const char* name;
    void (*ask)(const e2e::Program& program);
};

const HelpRoute HELP_ROUTES[] = {
    {"Help from the menu", askHelpFromMenu},
    {"Help from the toolbar", clickHelpButton},
};

// The viewer normally ends once its box is answered; one that lingers is
// stopped here, since this run started it.
void stopHelpViewer(HANDLE viewer, const char* when) {
    if (WaitForSingleObject(viewer, 3000) == WAIT_TIMEOUT) {
        e2e::note("%s: the help viewer still runs after its box closed; stopping it", when);
        TerminateProcess(viewer, 1);
        WaitForSingleObject(viewer, 5000);
    }
    CloseHandle(viewer);
}

// Returns whether the program is still usable for the next steps.
bool checkHelp(const e2e::Program& program, const HelpRoute& route, std::string& firstBoxText) {
    e2e::step("%s", route.name);
    route.ask(program);
    HWND box = e2e::findWindow(0, "#32770", HELP_VIEWER_BOX, WINDOW_TIMEOUT_MS);
    e2e::check(box != nullptr, "%s: the help viewer's \"%s\" box about the missing file appears",
               route.name, HELP_VIEWER_BOX);
    if (box == nullptr) return false;

    const DWORD viewerId = e2e::processOf(box);
    HANDLE viewer = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, viewerId);
    e2e::check(viewerId != program.process.dwProcessId,
               "%s: the \"%s\" box belongs to the help viewer, not to the program", route.name,
               HELP_VIEWER_BOX);
    const std::string text = e2e::messageBoxText(box);
    e2e::check(text.find(HELP_FILE) != std::string::npos, "%s: the viewer was asked for %s: \"%s\"",
               route.name, HELP_FILE, text.c_str());
    if (firstBoxText.empty()) {
        firstBoxText = text;
    } else {
        e2e::check(text == firstBoxText, "%s: the viewer says \"%s\", not as before \"%s\"",
                   route.name, text.c_str(), firstBoxText.c_str());
    }
    checkShowsNothingElse(program, nullptr, route.name);

    e2e::press(box, IDNO);
    const bool closed = e2e::waitUntil([&] { return !IsWindowVisible(box); });
    e2e::check(closed, "%s: the viewer's box closes on No", route.name);
    if (viewer != nullptr) stopHelpViewer(viewer, route.name);
    if (!closed) return false;

    const bool works = checkStillWorks(program, route.name);
    checkShowsNothingElse(program, nullptr, route.name);
    e2e::check(IsWindowEnabled(program.dialog), "%s: the main dialog takes input", route.name);
    return works;
}

// --- About ------------------------------------------------------------------

// A system icon drawn as the icon static draws one: stretched over the whole
// control, on the control's background.
e2e::Image iconImage(LPCSTR which, int width, int height, DWORD background) {
    return e2e::paintImage(width, height, [&](HDC memory) {
        HBRUSH brush = CreateSolidBrush(
            RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF));
        RECT all = {0, 0, width, height};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        DrawIconEx(memory, 0, 0, LoadIcon(nullptr, which), width, height, 0, nullptr, DI_NORMAL);
    });
}

struct SystemIcon {
    const char* name;
    LPCSTR id;
};

const SystemIcon SYSTEM_ICONS[] = {
    {"information", IDI_INFORMATION},
    {"question", IDI_QUESTION},
    {"warning", IDI_WARNING},
    {"error", IDI_ERROR},
    {"application", IDI_APPLICATION},
};

// The icon handle belongs to the program's process, so it is compared by what
// the box shows: the information icon, pixel for pixel, and none of the others.
void checkInformationIcon(HWND box) {
    HWND control = GetDlgItem(box, e2e::MESSAGE_BOX_ICON);
    DWORD_PTR icon = 0;
    e2e::send(control, STM_GETICON, 0, 0, &icon);
    e2e::check(icon != 0, "about box: it shows an icon");
    if (icon == 0) return;

    e2e::Image shown;
    auto differenceFrom = [&](const SystemIcon& candidate) {
        // The icons leave their corners clear, so the top-left pixel is the
        // control's background.
        const DWORD background = shown.pixels.empty() ? 0 : shown.pixels[0];
        return e2e::differingPixels(shown, iconImage(candidate.id, shown.width, shown.height, background));
    };
    const bool information = e2e::waitUntil(
        [&] {
            shown = e2e::screenImage(control);
            return differenceFrom(SYSTEM_ICONS[0]) == 0;
        },
        3000);
    e2e::check(information, "about box: the icon is the information icon (%d pixels differ)",
               differenceFrom(SYSTEM_ICONS[0]));
    for (const SystemIcon& other : SYSTEM_ICONS) {
        if (other.id == SYSTEM_ICONS[0].id) continue;
        const int difference = differenceFrom(other);
        e2e::check(difference != 0, "about box: the icon looks like the %s icon", other.name);
    }
}

void checkAboutText(HWND box) {
    const std::string shown = e2e::messageBoxText(box);
    const std::string expected = aboutText();
    e2e::check(shown == expected, "about box: the text differs from the product's lines");
    if (shown == expected) return;
    const std::vector<std::string> got = linesOf(shown);
    const std::vector<std::string> want = linesOf(expected);
    for (size_t i = 0; i < got.size() || i < want.size(); ++i) {
        const unsigned line = static_cast<unsigned>(i + 1);
        if (i >= got.size()) {
            e2e::note("  line %u: missing, expected \"%s\"", line, want[i].c_str());
        } else if (i >= want.size()) {
            e2e::note("  line %u: \"%s\", expected no such line", line, got[i].c_str());
        } else if (got[i] != want[i]) {
            e2e::note("  line %u: \"%s\" (%u characters), expected \"%s\" (%u characters)", line,
                      got[i].c_str(), static_cast<unsigned>(got[i].size()), want[i].c_str(),
                      static_cast<unsigned>(want[i].size()));
        }
    }
}

BOOL CALLBACK collectButton(HWND child, LPARAM parameter) {
    if (IsWindowVisible(child) && e2e::classOf(child) == "Button") {
        reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(child);
    }
    return TRUE;
}

void checkButtons(HWND box) {
    std::vector<HWND> buttons;
    EnumChildWindows(box, collectButton, reinterpret_cast<LPARAM>(&buttons));
    std::string ids;
    bool yes = false, no = false;
    for (HWND button : buttons) {
        const int id = GetDlgCtrlID(button);
        yes = yes || id == IDYES;
        no = no || id == IDNO;
        ids += " " + std::to_string(id) + " \"" + e2e::textOf(button) + "\"";
    }
    e2e::check(buttons.size() == 2 && yes && no,
               "about box: exactly the buttons Yes (%d) and No (%d), not:%s", IDYES, IDNO,
               ids.c_str());
}

// The about box: a dialog of the program besides the main one; its caption
// is checked on its own.
HWND findAboutBox(const e2e::Program& program) {
    return e2e::findWindowWhere(
        [&](HWND window) {
            return window != program.dialog &&
                   e2e::processOf(window) == program.process.dwProcessId &&
                   e2e::classOf(window) == "#32770";
        },
        WINDOW_TIMEOUT_MS);
}

struct AboutAnswer {
    const char* name;
    int button;
    // All addresses the shell has been handed so far, one a line.
    const char* browserLog;
};

// No comes first, so that an address it wrongly handed over also shows
// after Yes.
const AboutAnswer ABOUT_ANSWERS[] = {
    {"About, No", IDNO, ""},
    {"About, Yes", IDYES, HOMEPAGE_ADDRESS "\n"},
};

bool checkAbout(const e2e::Program& program, const AboutAnswer& answer, const std::string& browserLog) {
    e2e::step("%s", answer.name);
    e2e::postCommand(program.dialog, IDM_ABOUT);
    HWND box = findAboutBox(program);
    e2e::check(box != nullptr, "%s: the about box appears", answer.name);
    if (box == nullptr) return false;

    const std::string caption = e2e::textOf(box);
    e2e::check(caption == PRODUCT_NAME, "%s: the about box is captioned \"%s\", not \"%s\"",
               answer.name, PRODUCT_NAME, caption.c_str());
    e2e::check(GetWindow(box, GW_OWNER) == program.dialog, "%s: the main dialog owns the about box",
               answer.name);
    e2e::check(!IsWindowEnabled(program.dialog), "%s: the main dialog takes no input meanwhile",
               answer.name);
    checkButtons(box);
    checkInformationIcon(box);
    checkAboutText(box);
    checkShowsNothingElse(program, box, answer.name);

    e2e::press(box, answer.button);
    const bool closed = e2e::waitUntil([&] { return !IsWindowVisible(box); });
    e2e::check(closed, "%s: the about box closes", answer.name);
    if (!closed) return false;

    const std::string expected = answer.browserLog;
    // The log is made with the first address.
    auto handedSoFar = [&] { return e2e::exists(browserLog) ? e2e::fileText(browserLog) : std::string(); };
    if (!expected.empty()) {
        e2e::waitUntil([&] { return !handedSoFar().empty(); }, BROWSER_TIMEOUT_MS);
    }
    // Anything beyond the expected addresses is a second one, or one after No.
    e2e::waitUntil([&] { return handedSoFar().size() > expected.size(); }, BROWSER_GRACE_MS);
    const std::string handed = handedSoFar();
    e2e::check(handed == expected, "%s: the shell was handed \"%s\", expected \"%s\"", answer.name,
               handed.c_str(), expected.c_str());

    const bool works = checkStillWorks(program, answer.name);
    e2e::check(IsWindowEnabled(program.dialog), "%s: the main dialog takes input again", answer.name);
    checkShowsNothingElse(program, nullptr, answer.name);
    return works;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: help_about_driver Ostrevin.exe WORK-FOLDER\n");
        return 2;
    }
    e2e::Program program;
    const bool started = e2e::start(argv[1], program);
    e2e::check(started, "the main dialog appears");
    const std::string browserLog = std::string(argv[2]) + "\\browser.log";

    bool usable = started && checkStillWorks(program, "at start");
    std::string helpViewerText;
    for (const HelpRoute& route : HELP_ROUTES) {
        if (usable) usable = checkHelp(program, route, helpViewerText);
    }
    for (const AboutAnswer& answer : ABOUT_ANSWERS) {
        if (usable) usable = checkAbout(program, answer, browserLog);
    }
    if (usable) {
        e2e::close(program);
    } else {
        e2e::note("the remaining steps are skipped: the program no longer answers as it should");
    }
    e2e::stop(program);
    return e2e::finish();
}

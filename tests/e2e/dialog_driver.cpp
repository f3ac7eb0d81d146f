// End-to-end test of Ostrevin's main dialog, driven through the window system:
// the running dialog's frame, its 56 controls with their captions, styles and
// places, and the toolbar; the radio buttons, their marks and the settings
// they write; Generate from the button and from the menu, checked byte for
// byte against the engine's batch for the tick the program read; typing into
// the password box; the keys and commands that must not close the dialog; and
// the four ways of ending the program, each with exit code 0. What the
// program file holds is checked by the resources driver.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "driver.h"
#include "expected_dialog.h"
#include "generate.h"
#include "product.h"
#include "resource.h"

using e2e::check;
using e2e::CONTROL_COUNT;
using e2e::CONTROLS;
using e2e::DialogUnits;
using e2e::ExpectedControl;
using e2e::Kind;
using e2e::KindLook;
using e2e::note;
using e2e::send;
using namespace ostrevin;

namespace {

// ---------------------------------------------------------------------------
// What the dialog should do.

// What the window system makes of a control's template style: the dialog
// manager adds WS_EX_NOPARENTNOTIFY to every control, a dialog-modal frame
// comes with WS_EX_WINDOWEDGE, and an edit box's WS_BORDER is drawn as the
// sunken WS_EX_CLIENTEDGE instead.
KindLook asCreated(Kind kind) {
    KindLook look = e2e::lookOf(kind);
    look.exStyle |= WS_EX_NOPARENTNOTIFY;
    if (look.exStyle & WS_EX_DLGMODALFRAME) look.exStyle |= WS_EX_WINDOWEDGE;
    if (kind == Kind::Edit && (look.style & WS_BORDER)) {
        look.style &= ~WS_BORDER;
        look.exStyle |= WS_EX_CLIENTEDGE;
    }
    return look;
}

enum class Field { RandomMethod, Mode, KeySet, CaseChoice, Length, Quantity };

// A setting's code as the settings record holds it.
template <typename Code>
constexpr std::uint32_t code(Code value) {
    return static_cast<std::uint32_t>(value);
}

// What each radio button writes. The buttons that write one field form one
// group: clicking one clears the marks of the others.
struct RadioSetting {
    int id;
    Field field;
    std::uint32_t value;
};

const RadioSetting RADIOS[] = {
    {IDC_LINEAR_CONGRUENTIAL, Field::RandomMethod, code(RandomMethod::LinearCongruential)},
    {IDC_BIT_SHIFT, Field::RandomMethod, code(RandomMethod::BitShift)},
    {IDC_SIMPLE, Field::Mode, code(GenerationMode::Simple)},
    {IDC_ADVANCED, Field::Mode, code(GenerationMode::Advanced)},
    {IDC_ALL_KEYBOARD, Field::KeySet, code(KeySet::AllKeyboard)},
    {IDC_NUMBERS_ONLY, Field::KeySet, code(KeySet::NumbersOnly)},
    {IDC_LETTERS_ONLY, Field::KeySet, code(KeySet::LettersOnly)},
    {IDC_NUMBERS_AND_LETTERS, Field::KeySet, code(KeySet::NumbersAndLetters)},
    {IDC_CASE_SENSITIVE, Field::CaseChoice, code(CaseChoice::CaseSensitive)},
    {IDC_CASE_INSENSITIVE, Field::CaseChoice, code(CaseChoice::CaseInsensitive)},
    {IDC_LENGTH_4, Field::Length, 4},
    {IDC_LENGTH_5, Field::Length, 5},
    {IDC_LENGTH_6, Field::Length, 6},
    {IDC_LENGTH_7, Field::Length, 7},
    {IDC_LENGTH_8, Field::Length, 8},
    {IDC_LENGTH_9, Field::Length, 9},
    {IDC_LENGTH_10, Field::Length, 10},
    {IDC_LENGTH_11, Field::Length, 11},
    {IDC_LENGTH_12, Field::Length, 12},
    {IDC_LENGTH_13, Field::Length, 13},
    {IDC_LENGTH_14, Field::Length, 14},
    {IDC_LENGTH_15, Field::Length, 15},
    {IDC_LENGTH_16, Field::Length, 16},
    {IDC_LENGTH_17, Field::Length, 17},
    {IDC_LENGTH_18, Field::Length, 18},
    {IDC_LENGTH_19, Field::Length, 19},
    {IDC_LENGTH_20, Field::Length, 20},
    {IDC_QUANTITY_1, Field::Quantity, 1},
    {IDC_QUANTITY_2, Field::Quantity, 2},
    {IDC_QUANTITY_4, Field::Quantity, 4},
    {IDC_QUANTITY_6, Field::Quantity, 6},
    {IDC_QUANTITY_8, Field::Quantity, 8},
    {IDC_QUANTITY_10, Field::Quantity, 10},
    {IDC_QUANTITY_12, Field::Quantity, 12},
    {IDC_QUANTITY_14, Field::Quantity, 14},
    {IDC_QUANTITY_16, Field::Quantity, 16},
    {IDC_QUANTITY_18, Field::Quantity, 18},
    {IDC_QUANTITY_20, Field::Quantity, 20},
    {IDC_QUANTITY_22, Field::Quantity, 22},
    {IDC_QUANTITY_24, Field::Quantity, 24},
    {IDC_QUANTITY_28, Field::Quantity, 28},
    {IDC_QUANTITY_30, Field::Quantity, 30},
    {IDC_QUANTITY_32, Field::Quantity, 32},
    {IDC_QUANTITY_34, Field::Quantity, 34},
    {IDC_QUANTITY_36, Field::Quantity, 36},
    {IDC_QUANTITY_38, Field::Quantity, 38},
    {IDC_QUANTITY_40, Field::Quantity, 40},
};
const size_t RADIO_COUNT = sizeof RADIOS / sizeof RADIOS[0];

// Radio clicks, each followed by a Generate from the button and from the
// menu. Every button is clicked at least once while its setting holds another
// value, so the batch after it shows the value it wrote; the case is changed
// only under key sets where it shows.
struct Step {
    const char* what;
    std::vector<int> clicks;
};

const Step STEPS[] = {
    {"length 5", {IDC_LENGTH_5}},
    {"length 6", {IDC_LENGTH_6}},
    {"length 7", {IDC_LENGTH_7}},
    {"length 8", {IDC_LENGTH_8}},
    {"length 9", {IDC_LENGTH_9}},
    {"length 10", {IDC_LENGTH_10}},
    {"length 11", {IDC_LENGTH_11}},
    {"length 12", {IDC_LENGTH_12}},
    {"length 13", {IDC_LENGTH_13}},
    {"length 14", {IDC_LENGTH_14}},
    {"length 15", {IDC_LENGTH_15}},
    {"length 16", {IDC_LENGTH_16}},
    {"length 17", {IDC_LENGTH_17}},
    {"length 18", {IDC_LENGTH_18}},
    {"length 19", {IDC_LENGTH_19}},
    {"length 20", {IDC_LENGTH_20}},
    {"length 4 again", {IDC_LENGTH_4}},
    {"quantity 2", {IDC_QUANTITY_2}},
    {"quantity 4", {IDC_QUANTITY_4}},
    {"quantity 6", {IDC_QUANTITY_6}},
    {"quantity 8", {IDC_QUANTITY_8}},
    {"quantity 10", {IDC_QUANTITY_10}},
    {"quantity 12", {IDC_QUANTITY_12}},
    {"quantity 14", {IDC_QUANTITY_14}},
    {"quantity 16", {IDC_QUANTITY_16}},
    {"quantity 18", {IDC_QUANTITY_18}},
    {"quantity 20", {IDC_QUANTITY_20}},
    {"quantity 22", {IDC_QUANTITY_22}},
    {"quantity 24", {IDC_QUANTITY_24}},
    {"quantity 28", {IDC_QUANTITY_28}},
    {"quantity 30", {IDC_QUANTITY_30}},
    {"quantity 32", {IDC_QUANTITY_32}},
    {"quantity 34", {IDC_QUANTITY_34}},
    {"quantity 36", {IDC_QUANTITY_36}},
    {"quantity 38", {IDC_QUANTITY_38}},
    {"quantity 40", {IDC_QUANTITY_40}},
    {"quantity 1 after 40", {IDC_QUANTITY_1}},
    {"length 12, quantity 2", {IDC_LENGTH_12, IDC_QUANTITY_2}},
    {"Bit Shift", {IDC_BIT_SHIFT}},
    {"Simple", {IDC_SIMPLE}},
    {"Simple, All Keyboard", {IDC_ALL_KEYBOARD}},
    {"Simple, All Keyboard, case-sensitive", {IDC_CASE_SENSITIVE}},
    {"Simple, Letters only, case-sensitive", {IDC_LETTERS_ONLY}},
    {"Simple, Letters only, case-insensitive", {IDC_CASE_INSENSITIVE}},
    {"Simple, Numbers only", {IDC_NUMBERS_ONLY}},
    {"Simple, Numbers and Letters, case-insensitive", {IDC_NUMBERS_AND_LETTERS}},
    {"Simple, Numbers and Letters, case-sensitive", {IDC_CASE_SENSITIVE}},
    {"Advanced, Numbers and Letters, case-sensitive", {IDC_ADVANCED}},
    {"Advanced, All Keyboard, case-sensitive", {IDC_ALL_KEYBOARD}},
    {"Advanced, All Keyboard, case-insensitive", {IDC_CASE_INSENSITIVE}},
    {"Advanced, Letters only, case-insensitive", {IDC_LETTERS_ONLY}},
    {"Advanced, Letters only, case-sensitive", {IDC_CASE_SENSITIVE}},
    {"Advanced, Numbers only", {IDC_NUMBERS_ONLY}},
    {"Advanced, Numbers and Letters, case-sensitive", {IDC_NUMBERS_AND_LETTERS}},
    {"Advanced, Numbers and Letters, case-insensitive", {IDC_CASE_INSENSITIVE}},
    {"Linear Congruential after Bit Shift", {IDC_LINEAR_CONGRUENTIAL}},
    {"the largest batch: Simple, All Keyboard, length 20, quantity 40",
     {IDC_SIMPLE, IDC_ALL_KEYBOARD, IDC_LENGTH_20, IDC_QUANTITY_40}},
    {"one password of 4 after the largest batch", {IDC_LENGTH_4, IDC_QUANTITY_1}},
};

// Commands the dialog must ignore: IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape, and known command numbers arriving with a
// nonzero notification code, which are not the bare command.
struct IgnoredCommand {
    const char* what;
    WPARAM wParam;
};

const IgnoredCommand IGNORED_COMMANDS[] = {
    {"IDOK (1)", IDOK},
    {"IDCANCEL (2)", IDCANCEL},
    {"Generate button with notification code 1", MAKEWPARAM(IDC_GENERATE, 1)},
    {"menu Generate as an accelerator (code 1)", MAKEWPARAM(IDM_GENERATE, 1)},
    {"menu Exit as an accelerator (code 1)", MAKEWPARAM(IDM_EXIT, 1)},
    {"radio \"20\" double-clicked", MAKEWPARAM(IDC_LENGTH_20, BN_DOUBLECLICKED)},
    {"radio \"40\" double-clicked", MAKEWPARAM(IDC_QUANTITY_40, BN_DOUBLECLICKED)},
    {"radio \"Bit Shift Method\" double-clicked", MAKEWPARAM(IDC_BIT_SHIFT, BN_DOUBLECLICKED)},
    {"radio \"Simple\" double-clicked", MAKEWPARAM(IDC_SIMPLE, BN_DOUBLECLICKED)},
    {"radio \"All Keyboard\" double-clicked", MAKEWPARAM(IDC_ALL_KEYBOARD, BN_DOUBLECLICKED)},
    {"radio \"Yes, Case Sensitive\" double-clicked", MAKEWPARAM(IDC_CASE_SENSITIVE, BN_DOUBLECLICKED)},
    {"password box change notification", MAKEWPARAM(IDC_PASSWORDS, EN_CHANGE)},
    {"command 0", 0},
    {"the unused command between the Generate button and the box", IDC_GENERATE + 1},
};

// The ways of ending the program; those sent to the focus go to the control
// that has the keyboard focus, as a keystroke would.
struct Ending {
    const char* how;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool toFocus;
};

const LPARAM ALT_F4_DOWN = 0x203E0001;  // repeat 1, scan code of F4, Alt held

const Ending ENDINGS[] = {
    {"File > Exit", WM_COMMAND, IDM_EXIT, 0, false},
    {"WM_CLOSE", WM_CLOSE, 0, 0, false},
    {"the close box (SC_CLOSE)", WM_SYSCOMMAND, SC_CLOSE, 0, false},
    {"Alt+F4", WM_SYSKEYDOWN, VK_F4, ALT_F4_DOWN, true},
};

// ---------------------------------------------------------------------------
// Talking to the program.

// One failed check, naming what comes next, when the program has gone; the
// checks that need it are then skipped.
bool stillRunning(const e2e::Program& program, const char* next) {
    const bool alive = e2e::running(program);
    check(alive, "the program still runs before %s", next);
    return alive;
}

// A window's rectangle in the client coordinates of `parent`.
RECT rectIn(HWND window, HWND parent) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const GeneratorSettings& s) {
    char text[160];
    std::snprintf(text, sizeof text, "mode %u, key set %u, length %u, case %u, quantity %u, method %u",
                  code(s.mode), code(s.keySet), s.length, code(s.caseChoice), s.quantity,
                  code(s.randomMethod));
    return text;
}

void apply(GeneratorSettings& settings, const RadioSetting& radio) {
    switch (radio.field) {
        case Field::RandomMethod: settings.randomMethod = static_cast<RandomMethod>(radio.value); break;
        case Field::Mode: settings.mode = static_cast<GenerationMode>(radio.value); break;
        case Field::KeySet: settings.keySet = static_cast<KeySet>(radio.value); break;
        case Field::CaseChoice: settings.caseChoice = static_cast<CaseChoice>(radio.value); break;
        case Field::Length: settings.length = radio.value; break;
        case Field::Quantity: settings.quantity = radio.value; break;
    }
}

const RadioSetting* radioOf(int id) {
    for (const RadioSetting& radio : RADIOS) {
        if (radio.id == id) return &radio;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The dialog as it starts.

void checkFrame(HWND dialog, const DialogUnits& units) {
    check(e2e::classOf(dialog) == "#32770", "the dialog is of the standard dialog class, not %s",
          e2e::classOf(dialog).c_str());
    check(e2e::textOf(dialog) == PRODUCT_NAME, "the caption is \"%s\", not \"%s\"", PRODUCT_NAME,
          e2e::textOf(dialog).c_str());
    const DWORD style = GetWindowLongA(dialog, GWL_STYLE);
    const DWORD wanted = e2e::DIALOG_STYLE;
    check((style & wanted) == wanted, "the dialog's style 0x%08lx has all of 0x%08lx", style, wanted);
    check((style & WS_POPUP) == 0, "the dialog is no pop-up (style 0x%08lx)", style);
    check((style & DS_MODALFRAME) == 0, "the dialog has no modal frame (style 0x%08lx)", style);
    check((style & WS_MAXIMIZEBOX) == 0, "the dialog has no maximize box (style 0x%08lx)", style);
    const DWORD exStyle = GetWindowLongA(dialog, GWL_EXSTYLE);
    check((exStyle & e2e::DIALOG_EX_STYLE) == e2e::DIALOG_EX_STYLE, "the dialog has the help button (extended style 0x%08lx)",
          exStyle);
    check(GetMenu(dialog) != nullptr, "the dialog has a menu bar");

    RECT client = {};
    GetClientRect(dialog, &client);
    const e2e::DialogPlace& template_ = e2e::DIALOG_PLACE;
    const RECT size = units.toPixels(0, 0, template_.width, template_.height);
    check(client.right == size.right && client.bottom == size.bottom,
          "the client area is %d x %d dialog units (%ld x %ld pixels), not %ld x %ld", template_.width,
          template_.height, size.right, size.bottom, client.right, client.bottom);
    // The template places the client area; the dialog manager then moves the
    // dialog down as far as its frame needs to stay on the screen.
    const RECT place = units.toPixels(template_.x, template_.y, 0, 0);
    POINT origin = {0, 0};
    ClientToScreen(dialog, &origin);
    RECT frame = {};
    GetWindowRect(dialog, &frame);
    RECT workArea = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    const LONG frameAbove = origin.y - frame.top;
    const LONG wantedTop = place.top - frameAbove < workArea.top ? workArea.top : place.top - frameAbove;
    check(origin.x == place.left && frame.top == wantedTop,
          "the dialog stands at %d, %d dialog units: client x %ld (not %ld), frame y %ld (not %ld)",
          template_.x, template_.y, place.left, origin.x, wantedTop, frame.top);
}

void checkControls(HWND dialog, const DialogUnits& units) {
    // Child windows in their order, which is the tab order; the toolbar is
    // made after the template's controls.
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) != IDC_TOOLBAR) controls.push_back(child);
    }
    const size_t expectedCount = sizeof CONTROLS / sizeof CONTROLS[0];
    check(controls.size() == expectedCount, "the dialog has %u controls besides the toolbar, not %u",
          static_cast<unsigned>(expectedCount), static_cast<unsigned>(controls.size()));
    for (size_t i = 0; i < controls.size() && i < expectedCount; ++i) {
        check(GetDlgCtrlID(controls[i]) == CONTROLS[i].id, "control %u in tab order is %d, not %d",
              static_cast<unsigned>(i + 1), CONTROLS[i].id, GetDlgCtrlID(controls[i]));
    }

    for (const ExpectedControl& expected : CONTROLS) {
        HWND control = GetDlgItem(dialog, expected.id);
        if (control == nullptr) {
            check(false, "control %d \"%s\" is missing", expected.id, expected.caption);
            continue;
        }
        const KindLook look = asCreated(expected.kind);
        const std::string className = e2e::classOf(control);
        check(lstrcmpiA(className.c_str(), look.className) == 0, "control %d is of class %s, not %s",
              expected.id, look.className, className.c_str());
        const std::string caption = e2e::textOf(control);
        check(caption == expected.caption, "control %d reads \"%s\", not \"%s\"", expected.id,
              expected.caption, caption.c_str());
        const DWORD style = GetWindowLongA(control, GWL_STYLE);
        check(style == look.style, "control %d has style 0x%08lx, not 0x%08lx", expected.id, look.style,
              style);
        const DWORD exStyle = GetWindowLongA(control, GWL_EXSTYLE);
        check(exStyle == look.exStyle, "control %d has extended style 0x%08lx, not 0x%08lx", expected.id,
              look.exStyle, exStyle);
        const RECT wanted = units.toPixels(expected.x, expected.y, expected.width, expected.height);
        const RECT actual = rectIn(control, dialog);
        check(sameRect(actual, wanted),
              "control %d stands at %d, %d, %d x %d dialog units (%ld, %ld, %ld x %ld pixels), "
              "not %ld, %ld, %ld x %ld",
              expected.id, expected.x, expected.y, expected.width, expected.height, wanted.left,
              wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top, actual.left,
              actual.top, actual.right - actual.left, actual.bottom - actual.top);
    }
}

void checkToolbar(const e2e::Program& program, const DialogUnits& units) {
    HWND dialog = program.dialog;
    HWND toolbar = FindWindowExA(dialog, nullptr, "ToolbarWindow32", nullptr);
    check(toolbar != nullptr, "the dialog has a toolbar (a ToolbarWindow32 child)");
    if (toolbar == nullptr) return;
    check(GetDlgCtrlID(toolbar) == IDC_TOOLBAR, "the toolbar's id is %d, not %d", IDC_TOOLBAR,
          GetDlgCtrlID(toolbar));
    const DWORD style = GetWindowLongA(toolbar, GWL_STYLE);
    const DWORD wanted = WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS | CCS_ADJUSTABLE;
    check((style & wanted) == wanted, "the toolbar's style 0x%08lx has all of 0x%08lx", style, wanted);

    // Across the top of the client area (its border may lie just outside),
    // within the band that the controls leave free.
    RECT client = {};
    GetClientRect(dialog, &client);
    const RECT place = rectIn(toolbar, dialog);
    const LONG freeBand = units.toPixels(0, 22, 0, 0).top;
    check(place.left <= 0 && place.left >= -1 && place.top <= 0 && place.top >= -1 &&
              place.right >= client.right && place.right <= client.right + 1 && place.bottom > 0 &&
              place.bottom <= freeBand,
          "the toolbar spans the top (0 to %ld) above %ld pixels, not %ld, %ld to %ld, %ld",
          client.right, freeBand, place.left, place.top, place.right, place.bottom);

    const int count = e2e::toolbarEntries(toolbar);
    const int expectedCount = static_cast<int>(e2e::TOOLBAR_BUTTON_COUNT);
    check(count == expectedCount, "the toolbar has %d entries, not %d", expectedCount, count);

    for (int i = 0; i < count && i < expectedCount; ++i) {
        const e2e::ExpectedButton& expected = e2e::TOOLBAR_BUTTONS[i];
        TBBUTTON button = {};
        const bool read = e2e::toolbarEntry(program.process.hProcess, toolbar, i, button);
        check(read, "toolbar entry %u can be read", static_cast<unsigned>(i + 1));
        if (!read) continue;
        check(button.idCommand == expected.command && button.iBitmap == expected.image &&
                  button.fsStyle == expected.style,
              "toolbar entry %u sends %d with image %d and style %u, not %d, %d, %u",
              static_cast<unsigned>(i + 1), expected.command, expected.image, expected.style,
              button.idCommand, button.iBitmap, button.fsStyle);
        // The common controls report a separator's missing string as -1.
        const bool noString = button.iString == 0 || button.iString == -1;
        check(
            button.fsState == TBSTATE_ENABLED && button.dwData == 0 && noString,
            "toolbar entry %u is enabled, with no data and no string (state 0x%x, data %lu, string %ld)",
            static_cast<unsigned>(i + 1), button.fsState, static_cast<unsigned long>(button.dwData),
            static_cast<long>(button.iString));
    }
}

void checkNoMarks(HWND dialog, const char* when) {
    for (const RadioSetting& radio : RADIOS) {
        DWORD_PTR state = 0;
        send(GetDlgItem(dialog, radio.id), BM_GETCHECK, 0, 0, &state);
        check(state == BST_UNCHECKED, "radio %d is not marked %s", radio.id, when);
    }
}

// ---------------------------------------------------------------------------
// Generate.

enum class Trigger { Button, Menu };

const char* nameOf(Trigger trigger) { return trigger == Trigger::Button ? "the button" : "the menu"; }

bool batchForSomeTick(const std::string& shown, const GeneratorSettings& settings, DWORD first,
                      DWORD last) {
    if (last - first > 60000) return false;  // no command takes a minute
    RandomSource random;
    OutputText batch;
    for (DWORD tick = first;; ++tick) {
        generate(settings, tick, random, batch);
        if (shown == batch.c_str()) return true;
        if (tick == last) return false;
    }
}

// Checks that the password box holds exactly the engine's batch for the
// settings and for a tick the program can have read between the two reads.
void checkBatch(HWND dialog, const GeneratorSettings& settings, DWORD before, DWORD after,
                const char* step, const char* how) {
    const std::string shown = e2e::textOf(GetDlgItem(dialog, IDC_PASSWORDS));
    if (batchForSomeTick(shown, settings, before, after)) return;
    RandomSource random;
    OutputText batch;
    generate(settings, before, random, batch);
    check(false,
          "%s, Generate by %s: the box shows \"%s\", no batch of %s for ticks %lu to %lu (e.g. \"%s\")",
          step, how, shown.c_str(), describe(settings).c_str(), before, after, batch.c_str());
}

void checkGenerate(HWND dialog, Trigger trigger, const GeneratorSettings& settings, const char* step) {
    const DWORD before = GetTickCount();
    const bool answered = trigger == Trigger::Button
                              ? send(GetDlgItem(dialog, IDC_GENERATE), BM_CLICK, 0, 0)
                              : send(dialog, WM_COMMAND, IDM_GENERATE, 0);
    const DWORD after = GetTickCount();
    check(answered, "%s: Generate by %s is answered", step, nameOf(trigger));
    checkBatch(dialog, settings, before, after, step, nameOf(trigger));
}

void checkBothGenerates(HWND dialog, const GeneratorSettings& settings, const char* step) {
    checkGenerate(dialog, Trigger::Button, settings, step);
    checkGenerate(dialog, Trigger::Menu, settings, step);
}

bool setBoxText(HWND dialog, const char* text) { return e2e::setText(GetDlgItem(dialog, IDC_PASSWORDS), text); }

// ---------------------------------------------------------------------------
// Keys and commands that must not end the dialog or change anything.

// Escape as a keystroke to the focused control: the dialog manager turns it
// into IDCANCEL. A Generate posted behind it shows that it has been handled.
// The password box, a box of many lines, would take Escape itself: the key's
// character comes behind the Generate, and the WM_CLOSE it makes behind that,
// so two more Generates, each posted once the one before is answered, show
// that nothing the key made ended the dialog.
void checkEscapeKey(HWND dialog, const char* focused) {
    e2e::step("the Escape key, %s", focused);
    HWND focus = e2e::focusOf(dialog);
    HWND box = GetDlgItem(dialog, IDC_PASSWORDS);
    const char* markers[] = {"before Escape", "after Escape", "after Escape, again"};
    for (const char* marker : markers) {
        setBoxText(dialog, marker);
        const DWORD before = GetTickCount();
        if (marker == markers[0]) {
            e2e::post(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            e2e::post(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
        }
        e2e::post(dialog, WM_COMMAND, IDM_GENERATE);
        const bool handled = e2e::waitUntil(
            [&] {
                const std::string text = e2e::textOf(box);
                return !text.empty() && text != marker;
            },
            e2e::REPLY_MS);
        const DWORD after = GetTickCount();
        check(handled && IsWindowVisible(dialog),
              "a Generate posted with the box showing \"%s\", the Escape key pressed %s, is handled "
              "(did Escape end the dialog?)",
              marker, focused);
        if (!handled || !IsWindowVisible(dialog)) return;
        checkBatch(dialog, GeneratorSettings(), before, after, "after the Escape key",
                   "the posted menu command");
    }
}

void checkIgnoredCommands(HWND dialog) {
    const char* marker = "left alone";
    setBoxText(dialog, marker);
    for (const IgnoredCommand& command : IGNORED_COMMANDS) {
        const bool answered = send(dialog, WM_COMMAND, command.wParam, 0);
        check(answered && IsWindowVisible(dialog), "the dialog stays open after %s", command.what);
        if (!IsWindow(dialog)) return;
        check(e2e::textOf(GetDlgItem(dialog, IDC_PASSWORDS)) == marker,
              "%s leaves the password box alone", command.what);
    }
}

// Typing into the box starts no generation. Each character waits for the
// one before it, so a Generate that a keystroke set off would show.
void checkTyping(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_PASSWORDS);
    std::string expected = "typed by hand";
    check(setBoxText(dialog, expected.c_str()) && e2e::textOf(box) == expected,
          "text set into the password box stays there");
    for (char typed : std::string(" and more")) {
        const DWORD end = static_cast<DWORD>(expected.size());
        send(box, EM_SETSEL, end, end);
        e2e::post(box, WM_CHAR, static_cast<BYTE>(typed), 1);
        expected += typed;
        const bool shown = e2e::waitUntil([&] { return e2e::textOf(box) == expected; }, e2e::REPLY_MS);
        check(shown, "typing keeps the box's text: \"%s\" expected, \"%s\" shown", expected.c_str(),
              e2e::textOf(box).c_str());
        if (!shown) return;
    }
}

// ---------------------------------------------------------------------------
// Radio buttons.

struct Marks {
    bool marked[RADIO_COUNT] = {};
};

void click(HWND dialog, int id, GeneratorSettings& settings, Marks& marks, const char* step) {
    const RadioSetting* radio = radioOf(id);
    if (radio == nullptr) {
        check(false, "step \"%s\" clicks %d, which is no radio button", step, id);
        return;
    }
    HWND box = GetDlgItem(dialog, IDC_PASSWORDS);
    const std::string textBefore = e2e::textOf(box);
    check(send(GetDlgItem(dialog, id), BM_CLICK, 0, 0), "%s: the click on radio %d is answered", step,
          id);
    apply(settings, *radio);
    for (size_t i = 0; i < RADIO_COUNT; ++i) {
        if (RADIOS[i].field == radio->field) marks.marked[i] = RADIOS[i].id == id;
    }
    for (size_t i = 0; i < RADIO_COUNT; ++i) {
        DWORD_PTR state = 0;
        send(GetDlgItem(dialog, RADIOS[i].id), BM_GETCHECK, 0, 0, &state);
        const DWORD_PTR wanted = marks.marked[i] ? BST_CHECKED : BST_UNCHECKED;
        check(state == wanted, "%s: after the click on %d, radio %d is %s", step, id, RADIOS[i].id,
              marks.marked[i] ? "marked" : "not marked");
    }
    check(e2e::textOf(box) == textBefore, "%s: the click on radio %d leaves the password box alone",
          step, id);
}

void checkSteps(const e2e::Program& program) {
    GeneratorSettings settings;
    Marks marks;
    for (const Step& step : STEPS) {
        e2e::step("%s", step.what);
        if (!stillRunning(program, step.what)) return;
        for (int id : step.clicks) click(program.dialog, id, settings, marks, step.what);
        checkBothGenerates(program.dialog, settings, step.what);
    }
}

// ---------------------------------------------------------------------------
// Ending.

void checkEndings(const char* exe) {
    for (const Ending& ending : ENDINGS) {
        e2e::step("ending by %s", ending.how);
        e2e::Program program;
        if (!e2e::start(exe, program)) {
            check(false, "the program starts again to be ended by %s", ending.how);
            e2e::stop(program);
            continue;
        }
        HWND target = program.dialog;
        if (ending.toFocus) {
            e2e::waitUntil([&] { return e2e::focusOf(program.dialog) != nullptr; }, e2e::REPLY_MS);
            if (e2e::focusOf(program.dialog) != nullptr) target = e2e::focusOf(program.dialog);
        }
        e2e::post(target, ending.message, ending.wParam, ending.lParam);
        e2e::checkExit(program, ending.how);
    }
}

// One run of the program, from its start to File > Exit.
void checkSession(e2e::Program& program, const DialogUnits& units) {
    e2e::step("the dialog as it starts");
    HWND dialog = program.dialog;
    HWND generateButton = GetDlgItem(dialog, IDC_GENERATE);
    const bool focused = e2e::waitUntil([&] { return e2e::focusOf(dialog) == generateButton; }, e2e::REPLY_MS);
    check(focused, "the keyboard focus starts on GENERATE PASSWORD (it is on %s %d)",
          e2e::classOf(e2e::focusOf(dialog)).c_str(), GetDlgCtrlID(e2e::focusOf(dialog)));
    checkNoMarks(dialog, "at start");
    if (units.ready()) {
        checkFrame(dialog, units);
        checkControls(dialog, units);
        checkToolbar(program, units);
    }

    // With the focus still where the dialog put it, before any click; then
    // in the password box, where a text command puts it.
    if (focused) checkEscapeKey(dialog, "on GENERATE PASSWORD");
    if (!stillRunning(program, "Escape in the password box")) return;
    e2e::post(dialog, WM_COMMAND, IDM_SELECTALL);
    HWND box = GetDlgItem(dialog, IDC_PASSWORDS);
    const bool inBox = e2e::waitUntil([&] { return e2e::focusOf(dialog) == box; }, e2e::REPLY_MS);
    check(inBox, "Edit > Select All puts the focus in the password box");
    if (inBox) checkEscapeKey(dialog, "in the password box");
    if (!stillRunning(program, "Generate with the start settings")) return;
    e2e::step("Generate with the start settings");
    checkBothGenerates(dialog, GeneratorSettings(), "start settings");
    e2e::step("ignored commands");
    checkIgnoredCommands(dialog);
    if (!stillRunning(program, "typing")) return;
    e2e::step("typing");
    checkTyping(dialog);
    // The ignored commands wrote no setting, and Generate replaces typed text.
    checkBothGenerates(dialog, GeneratorSettings(), "start settings after ignored commands and typing");
    checkNoMarks(dialog, "before the first click");
    checkSteps(program);
    e2e::step("File > Exit");
    if (!stillRunning(program, "File > Exit")) return;

    e2e::post(dialog, WM_COMMAND, IDM_EXIT);
    e2e::checkExit(program, "a session of use and File > Exit");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        note("usage: dialog_driver PROGRAM.exe WORK-FOLDER");
        return 2;
    }
    const char* exe = argv[1];

    // The program's resources, for a hidden copy of the dialog that converts
    // dialog units.
    HMODULE resources = e2e::loadResources(exe);
    if (resources == nullptr) return e2e::finish();
    {
        const DialogUnits units(resources);
        check(units.ready(), "a hidden copy of the dialog can be made from the program's resources");

        e2e::Program program;
        const bool started = e2e::start(exe, program);
        check(started, "the main dialog appears");
        if (started) checkSession(program, units);
        e2e::stop(program);
    }
    checkEndings(exe);
    FreeLibrary(resources);
    return e2e::finish();
}

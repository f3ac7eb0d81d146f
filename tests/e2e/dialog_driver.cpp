// End-to-end test of Ostrevin's main dialog, driven through the window system:
// the dialog's frame, its 56 controls with their captions, styles and places,
// the menu and the toolbar; the radio buttons, their marks and the settings
// they write; Generate from the button and from the menu, checked byte for
// byte against the engine's batch for the tick the program read; typing into
// the password box; the keys and commands that must not close the dialog; and
// the four ways of ending the program, each with exit code 0.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "driver.h"
#include "generate.h"

using e2e::check;
using e2e::note;
using namespace ostrevin;

namespace {

// How long the program may take to answer one message.
const DWORD REPLY_MS = 5000;

const int IDC_GENERATE = 101;
const int IDC_PASSWORDS = 104;
const int IDC_TOOLBAR = 193;
const int IDB_TOOLBAR = 199;
const WPARAM IDM_GENERATE = 701;
const WPARAM IDM_EXIT = 708;

// ---------------------------------------------------------------------------
// What the dialog should hold.

enum class Kind { PushButton, Edit, GroupBox, Radio, StaticText };

// A kind of control's class and styles, as the template gives them.
struct KindLook {
    const char* className;
    DWORD style;
    DWORD exStyle;
};

KindLook lookOf(Kind kind) {
    switch (kind) {
        case Kind::PushButton:
            return {"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER,
                    WS_EX_DLGMODALFRAME};
        case Kind::Edit:
            return {"EDIT",
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_LEFT | ES_MULTILINE,
                    WS_EX_DLGMODALFRAME};
        case Kind::GroupBox:
            return {"BUTTON", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, WS_EX_DLGMODALFRAME};
        case Kind::Radio: return {"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0};
        case Kind::StaticText: return {"STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT, 0};
    }
    return {"", 0, 0};
}

// What the window system makes of a control's template style: the dialog
// manager adds WS_EX_NOPARENTNOTIFY to every control, a dialog-modal frame
// comes with WS_EX_WINDOWEDGE, and an edit box's WS_BORDER is drawn as the
// sunken WS_EX_CLIENTEDGE instead.
KindLook asCreated(Kind kind) {
    KindLook look = lookOf(kind);
    look.exStyle |= WS_EX_NOPARENTNOTIFY;
    if (look.exStyle & WS_EX_DLGMODALFRAME) look.exStyle |= WS_EX_WINDOWEDGE;
    if (kind == Kind::Edit && (look.style & WS_BORDER)) {
        look.style &= ~WS_BORDER;
        look.exStyle |= WS_EX_CLIENTEDGE;
    }
    return look;
}

struct ExpectedControl {
    int id;
    Kind kind;
    const char* caption;
    int x, y, width, height;  // dialog units, from the client area's top left
};

using K = Kind;

// The controls in tab order.
const ExpectedControl CONTROLS[] = {
    {101, K::PushButton, "GENERATE PASSWORD", 66, 134, 142, 15},
    {104, K::Edit, "", 0, 150, 271, 88},
    {105, K::GroupBox, "Select  Random  Number", 0, 22, 108, 54},
    {106, K::Radio, "Linear Congruential Method", 12, 42, 92, 12},
    {107, K::Radio, "Bit Shift Method", 12, 58, 93, 9},
    {108, K::GroupBox, "Select  Mode", 109, 22, 57, 54},
    {109, K::Radio, "Simple", 116, 44, 42, 9},
    {110, K::Radio, "Advanced", 116, 58, 42, 9},
    {111, K::GroupBox, "Selelect  Keys", 167, 22, 104, 54},
    {112, K::Radio, "All Keyboard", 172, 32, 54, 9},
    {113, K::Radio, "Numbers only", 172, 42, 57, 9},
    {114, K::Radio, "Letters only", 172, 52, 48, 9},
    {115, K::Radio, "Numbers and Letters", 172, 62, 72, 9},
    {116, K::GroupBox, "Select Case Sensitive", 0, 78, 80, 32},
    {117, K::Radio, "Yes, Case Sensitive", 6, 88, 70, 8},
    {118, K::Radio, "No", 6, 98, 48, 8},
    {119, K::GroupBox, "Select  Password  Length", 0, 112, 271, 20},
    {120, K::Radio, "4", 4, 122, 12, 7},
    {121, K::Radio, "5", 19, 122, 12, 7},
    {122, K::Radio, "6", 33, 122, 12, 7},
    {123, K::Radio, "7", 49, 122, 12, 7},
    {124, K::Radio, "8", 63, 122, 12, 7},
    {125, K::Radio, "9", 79, 122, 12, 7},
    {126, K::Radio, "10", 91, 122, 16, 7},
    {127, K::Radio, "11", 108, 122, 16, 7},
    {128, K::Radio, "12", 124, 122, 16, 7},
    {129, K::Radio, "13", 140, 122, 16, 7},
    {130, K::Radio, "14", 156, 122, 16, 7},
    {131, K::Radio, "15", 173, 122, 16, 7},
    {132, K::Radio, "16", 188, 122, 16, 7},
    {133, K::Radio, "17", 204, 122, 16, 7},
    {134, K::Radio, "18", 220, 122, 16, 7},
    {135, K::Radio, "19", 236, 122, 16, 7},
    {136, K::Radio, "20", 252, 122, 16, 7},
    {137, K::StaticText, "Generator", 28, 32, 32, 8},
    {138, K::GroupBox, "Select  Passwords  Quantity ", 84, 78, 187, 32},
    {139, K::Radio, "1", 92, 88, 14, 8},
    {140, K::Radio, "2", 92, 98, 14, 8},
    {141, K::Radio, "4", 107, 88, 14, 8},
    {142, K::Radio, "6", 107, 98, 14, 8},
    {143, K::Radio, "8", 121, 88, 16, 8},
    {144, K::Radio, "10", 121, 98, 16, 8},
    {145, K::Radio, "12", 140, 88, 18, 8},
    {146, K::Radio, "14", 140, 98, 18, 8},
    {147, K::Radio, "16", 158, 88, 18, 8},
    {148, K::Radio, "18", 158, 98, 18, 8},
    {149, K::Radio, "20", 176, 88, 18, 8},
    {150, K::Radio, "22", 176, 98, 18, 8},
    {151, K::Radio, "24", 194, 88, 18, 8},
    {152, K::Radio, "28", 194, 98, 18, 8},
    {153, K::Radio, "30", 212, 88, 18, 8},
    {154, K::Radio, "32", 212, 98, 18, 8},
    {155, K::Radio, "34", 230, 88, 18, 8},
    {156, K::Radio, "36", 230, 98, 18, 8},
    {157, K::Radio, "38", 248, 88, 18, 8},
    {158, K::Radio, "40", 248, 98, 18, 8},
};

enum class Field { RandomMethod, Mode, KeySet, CaseChoice, Length, Quantity };

// What each radio button writes. The buttons that write one field form one
// group: clicking one clears the marks of the others.
struct RadioSetting {
    int id;
    Field field;
    std::uint32_t value;
};

const RadioSetting RADIOS[] = {
    {106, Field::RandomMethod, 51}, {107, Field::RandomMethod, 52},
    {109, Field::Mode, 31},         {110, Field::Mode, 32},
    {112, Field::KeySet, 41},       {113, Field::KeySet, 42},
    {114, Field::KeySet, 43},       {115, Field::KeySet, 44},
    {117, Field::CaseChoice, 7},    {118, Field::CaseChoice, 8},
    {120, Field::Length, 4},        {121, Field::Length, 5},
    {122, Field::Length, 6},        {123, Field::Length, 7},
    {124, Field::Length, 8},        {125, Field::Length, 9},
    {126, Field::Length, 10},       {127, Field::Length, 11},
    {128, Field::Length, 12},       {129, Field::Length, 13},
    {130, Field::Length, 14},       {131, Field::Length, 15},
    {132, Field::Length, 16},       {133, Field::Length, 17},
    {134, Field::Length, 18},       {135, Field::Length, 19},
    {136, Field::Length, 20},       {139, Field::Quantity, 1},
    {140, Field::Quantity, 2},      {141, Field::Quantity, 4},
    {142, Field::Quantity, 6},      {143, Field::Quantity, 8},
    {144, Field::Quantity, 10},     {145, Field::Quantity, 12},
    {146, Field::Quantity, 14},     {147, Field::Quantity, 16},
    {148, Field::Quantity, 18},     {149, Field::Quantity, 20},
    {150, Field::Quantity, 22},     {151, Field::Quantity, 24},
    {152, Field::Quantity, 28},     {153, Field::Quantity, 30},
    {154, Field::Quantity, 32},     {155, Field::Quantity, 34},
    {156, Field::Quantity, 36},     {157, Field::Quantity, 38},
    {158, Field::Quantity, 40},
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
    {"length 5", {121}},       {"length 6", {122}},       {"length 7", {123}},
    {"length 8", {124}},       {"length 9", {125}},       {"length 10", {126}},
    {"length 11", {127}},      {"length 12", {128}},      {"length 13", {129}},
    {"length 14", {130}},      {"length 15", {131}},      {"length 16", {132}},
    {"length 17", {133}},      {"length 18", {134}},      {"length 19", {135}},
    {"length 20", {136}},      {"length 4 again", {120}}, {"quantity 2", {140}},
    {"quantity 4", {141}},     {"quantity 6", {142}},     {"quantity 8", {143}},
    {"quantity 10", {144}},    {"quantity 12", {145}},    {"quantity 14", {146}},
    {"quantity 16", {147}},    {"quantity 18", {148}},    {"quantity 20", {149}},
    {"quantity 22", {150}},    {"quantity 24", {151}},    {"quantity 28", {152}},
    {"quantity 30", {153}},    {"quantity 32", {154}},    {"quantity 34", {155}},
    {"quantity 36", {156}},    {"quantity 38", {157}},    {"quantity 40", {158}},
    {"quantity 1 after 40", {139}},
    {"length 12, quantity 2", {128, 140}},
    {"Bit Shift", {107}},
    {"Simple", {109}},
    {"Simple, All Keyboard", {112}},
    {"Simple, All Keyboard, case-sensitive", {117}},
    {"Simple, Letters only, case-sensitive", {114}},
    {"Simple, Letters only, case-insensitive", {118}},
    {"Simple, Numbers only", {113}},
    {"Simple, Numbers and Letters, case-insensitive", {115}},
    {"Simple, Numbers and Letters, case-sensitive", {117}},
    {"Advanced, Numbers and Letters, case-sensitive", {110}},
    {"Advanced, All Keyboard, case-sensitive", {112}},
    {"Advanced, All Keyboard, case-insensitive", {118}},
    {"Advanced, Letters only, case-insensitive", {114}},
    {"Advanced, Letters only, case-sensitive", {117}},
    {"Advanced, Numbers only", {113}},
    {"Advanced, Numbers and Letters, case-sensitive", {115}},
    {"Advanced, Numbers and Letters, case-insensitive", {118}},
    {"Linear Congruential after Bit Shift", {106}},
    {"the largest batch: Simple, All Keyboard, length 20, quantity 40", {109, 112, 136, 158}},
    {"one password of 4 after the largest batch", {120, 139}},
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
    {"radio \"20\" double-clicked", MAKEWPARAM(136, BN_DOUBLECLICKED)},
    {"radio \"40\" double-clicked", MAKEWPARAM(158, BN_DOUBLECLICKED)},
    {"radio \"Bit Shift Method\" double-clicked", MAKEWPARAM(107, BN_DOUBLECLICKED)},
    {"radio \"Simple\" double-clicked", MAKEWPARAM(109, BN_DOUBLECLICKED)},
    {"radio \"All Keyboard\" double-clicked", MAKEWPARAM(112, BN_DOUBLECLICKED)},
    {"radio \"Yes, Case Sensitive\" double-clicked", MAKEWPARAM(117, BN_DOUBLECLICKED)},
    {"password box change notification", MAKEWPARAM(IDC_PASSWORDS, EN_CHANGE)},
    {"command 0", 0},
    {"command 102, between the Generate button and the box", 102},
};

// The menu bar: pop-up captions, and their items; a null caption is a separator.
const char* const POPUPS[] = {"&File", "&Edit", "&Help"};

struct ExpectedMenuItem {
    int popup;
    const char* caption;
    UINT command;
};

const ExpectedMenuItem MENU_ITEMS[] = {
    {0, "&Generate", 701}, {0, "&Save", 210}, {0, nullptr, 0}, {0, "E&xit", 708},
    {1, "&Undo", 211}, {1, nullptr, 0}, {1, "Cu&t", 212}, {1, "&Copy", 213}, {1, "&Paste", 214},
    {1, "C&Iear", 216}, {1, nullptr, 0}, {1, "&Select all", 217},
    {2, "&Help ", 901}, {2, nullptr, 0}, {2, "&About  Program", 902},
};

struct ExpectedButton {
    int image;
    int command;
    BYTE style;
};

// The toolbar, left to right.
const ExpectedButton TOOLBAR_BUTTONS[] = {
    {0, 210, TBSTYLE_BUTTON}, {0, 0, TBSTYLE_SEP},      {1, 211, TBSTYLE_BUTTON},
    {2, 212, TBSTYLE_BUTTON}, {3, 213, TBSTYLE_BUTTON}, {4, 214, TBSTYLE_BUTTON},
    {5, 216, TBSTYLE_BUTTON}, {0, 0, TBSTYLE_SEP},      {6, 901, TBSTYLE_BUTTON},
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
    {"File > Exit (708)", WM_COMMAND, IDM_EXIT, 0, false},
    {"WM_CLOSE", WM_CLOSE, 0, 0, false},
    {"the close box (SC_CLOSE)", WM_SYSCOMMAND, SC_CLOSE, 0, false},
    {"Alt+F4", WM_SYSKEYDOWN, VK_F4, ALT_F4_DOWN, true},
};

// ---------------------------------------------------------------------------
// Talking to the program.

// Sends and waits for the answer, so that a program that stops answering gives
// a failed check rather than a driver that hangs.
bool send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result = nullptr) {
    DWORD_PTR answer = 0;
    const bool answered =
        SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, REPLY_MS, &answer) != 0;
    if (result != nullptr) *result = answer;
    return answered;
}

bool running(const e2e::Program& program) {
    return program.process.hProcess != nullptr &&
           WaitForSingleObject(program.process.hProcess, 0) == WAIT_TIMEOUT && IsWindow(program.dialog);
}

// One failed check, naming what comes next, when the program has gone; the
// checks that need it are then skipped.
bool stillRunning(const e2e::Program& program, const char* next) {
    const bool alive = running(program);
    check(alive, "the program still runs before %s", next);
    return alive;
}

// The window with the keyboard focus in the thread that runs `window`.
HWND focusOf(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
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
    wsprintfA(text, "mode %lu, key set %lu, length %lu, case %lu, quantity %lu, method %lu",
              static_cast<unsigned long>(s.mode), static_cast<unsigned long>(s.keySet),
              static_cast<unsigned long>(s.length), static_cast<unsigned long>(s.caseChoice),
              static_cast<unsigned long>(s.quantity), static_cast<unsigned long>(s.randomMethod));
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
// The dialog template, as the program file holds it.

std::vector<BYTE> templateBytes(HMODULE resources) {
    HRSRC found = FindResourceA(resources, "IDD_DIALOG1", MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    HGLOBAL loaded = found != nullptr ? LoadResource(resources, found) : nullptr;
    const BYTE* bytes = loaded != nullptr ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (bytes == nullptr) return {};
    return std::vector<BYTE>(bytes, bytes + SizeofResource(resources, found));
}

// Reads a template's fields in order; a read past the end gives zeros and
// marks the reader as overrun.
class TemplateReader {
public:
    explicit TemplateReader(const std::vector<BYTE>& bytes) : bytes(bytes) {}

    WORD word() {
        WORD value = 0;
        take(&value, sizeof value);
        return value;
    }
    DWORD dword() {
        DWORD value = 0;
        take(&value, sizeof value);
        return value;
    }
    short coordinate() { return static_cast<short>(word()); }
    BYTE byte() {
        BYTE value = 0;
        take(&value, sizeof value);
        return value;
    }
    // A zero-terminated string of 16-bit characters, all ASCII here.
    std::string text() {
        std::string text;
        for (WORD c = word(); c != 0 && !overrun; c = word()) text += static_cast<char>(c);
        return text;
    }
    // A name or ordinal field: "" when absent, "#n" for an ordinal.
    std::string nameOrOrdinal() {
        if (offset + 2 <= bytes.size() && bytes[offset] == 0xFF && bytes[offset + 1] == 0xFF) {
            word();
            return "#" + std::to_string(word());
        }
        return text();
    }
    void skip(size_t count) { offset += count; }
    void alignToDword() { offset = (offset + 3) & ~size_t(3); }
    bool ok() const { return !overrun; }

private:
    void take(void* into, size_t size) {
        if (offset + size > bytes.size()) {
            overrun = true;
            std::memset(into, 0, size);
        } else {
            std::memcpy(into, &bytes[offset], size);
        }
        offset += size;
    }

    const std::vector<BYTE>& bytes;
    size_t offset = 0;
    bool overrun = false;
};

// The template's own fields cover what the running dialog cannot show: the
// extended format, the help ids, the font, and the styles before the window
// system adds to them.
void checkTemplate(HMODULE resources) {
    const std::vector<BYTE> bytes = templateBytes(resources);
    check(!bytes.empty(), "the program has the dialog IDD_DIALOG1");
    if (bytes.empty()) return;
    TemplateReader reader(bytes);
    const WORD version = reader.word();
    const WORD signature = reader.word();
    check(version == 1 && signature == 0xFFFF, "IDD_DIALOG1 is an extended template");
    if (version != 1 || signature != 0xFFFF) return;
    check(reader.dword() == 0, "the dialog's help id is 0");
    const DWORD exStyle = reader.dword();
    const DWORD style = reader.dword();
    const DWORD wantedStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                              DS_CONTEXTHELP | DS_SETFONT | DS_3DLOOK;
    check(exStyle == WS_EX_CONTEXTHELP, "the template's extended style is 0x%08lx, not 0x%08lx",
          static_cast<DWORD>(WS_EX_CONTEXTHELP), exStyle);
    check(style == wantedStyle, "the template's style is 0x%08lx, not 0x%08lx", wantedStyle, style);
    const WORD count = reader.word();
    const size_t wantedCount = sizeof CONTROLS / sizeof CONTROLS[0];
    check(count == wantedCount, "the template holds %u controls, not %u",
          static_cast<unsigned>(wantedCount), count);
    const short x = reader.coordinate(), y = reader.coordinate();
    const short width = reader.coordinate(), height = reader.coordinate();
    check(x == 28 && y == 5 && width == 272 && height == 239,
          "the template places the dialog at 28, 5, 272 x 239, not %d, %d, %d x %d", x, y, width,
          height);
    const std::string menu = reader.nameOrOrdinal();
    check(menu == "IDM_MENU1", "the dialog's menu is IDM_MENU1, not \"%s\"", menu.c_str());
    const std::string windowClass = reader.nameOrOrdinal();
    check(windowClass.empty(), "the dialog has the standard class, not \"%s\"", windowClass.c_str());
    const std::string title = reader.text();
    check(title == "Ostrevin", "the template's caption is \"Ostrevin\", not \"%s\"", title.c_str());
    const WORD points = reader.word();
    const WORD weight = reader.word();
    const BYTE italic = reader.byte();
    const BYTE charset = reader.byte();
    const std::string face = reader.text();
    check(points == 8 && weight == 700 && italic == 0 && charset == 1 && face == "MS Sans Serif",
          "the dialog's font is MS Sans Serif, 8 points, weight 700, upright, character set 1, not "
          "%s, %u, %u, %u, %u",
          face.c_str(), points, weight, italic, charset);

    for (size_t i = 0; i < count && i < wantedCount && reader.ok(); ++i) {
        const ExpectedControl& expected = CONTROLS[i];
        const KindLook look = lookOf(expected.kind);
        reader.alignToDword();
        const DWORD helpId = reader.dword();
        const DWORD itemExStyle = reader.dword();
        const DWORD itemStyle = reader.dword();
        reader.skip(4 * sizeof(short));  // the place, checked on the running dialog
        const DWORD id = reader.dword();
        reader.nameOrOrdinal();  // the class and caption, likewise
        reader.nameOrOrdinal();
        reader.skip(reader.word());
        check(id == static_cast<DWORD>(expected.id), "template control %u is %lu, not %d",
              static_cast<unsigned>(i + 1), id, expected.id);
        check(helpId == 0, "template control %d has help id 0, not %lu", expected.id, helpId);
        check(
            itemStyle == look.style && itemExStyle == look.exStyle,
            "template control %d has style 0x%08lx and extended style 0x%08lx, not 0x%08lx and 0x%08lx",
            expected.id, look.style, look.exStyle, itemStyle, itemExStyle);
    }
    check(reader.ok(), "the template's controls lie within the resource");
}

// ---------------------------------------------------------------------------
// Dialog units: MapDialogRect fails on another process's dialog, so a copy of
// the dialog is made here from the program's own resources, never shown (it
// must not take the activation from the program), and converts for it.

INT_PTR CALLBACK ignoreEverything(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

class DialogUnits {
public:
    explicit DialogUnits(HMODULE resources) {
        std::vector<BYTE> hidden = templateBytes(resources);
        if (hidden.size() < 16) return;
        // The style follows the help id and extended style in an extended
        // template, and opens a classic one.
        const bool extended = hidden[2] == 0xFF && hidden[3] == 0xFF;
        DWORD* style = reinterpret_cast<DWORD*>(&hidden[extended ? 12 : 0]);
        *style &= ~WS_VISIBLE;
        copy = CreateDialogIndirectParamA(resources, reinterpret_cast<LPCDLGTEMPLATEA>(hidden.data()),
                                          nullptr, ignoreEverything, 0);
    }
    ~DialogUnits() {
        if (copy != nullptr) DestroyWindow(copy);
    }
    bool ready() const { return copy != nullptr; }

    // Position and size are converted on their own, as the dialog manager
    // does: the size is not the difference of two converted corners.
    RECT toPixels(int x, int y, int width, int height) const {
        RECT position = {x, y, x, y};
        RECT size = {0, 0, width, height};
        MapDialogRect(copy, &position);
        MapDialogRect(copy, &size);
        return {position.left, position.top, position.left + size.right, position.top + size.bottom};
    }

private:
    HWND copy = nullptr;
};

// ---------------------------------------------------------------------------
// The resources, read from the program file.

void checkMenuResource(HMODULE resources) {
    HMENU bar = LoadMenuA(resources, "IDM_MENU1");
    check(bar != nullptr, "the program has the menu IDM_MENU1");
    if (bar == nullptr) return;
    const int popupCount = sizeof POPUPS / sizeof POPUPS[0];
    check(GetMenuItemCount(bar) == popupCount, "the menu bar has %d pop-ups, not %d", popupCount,
          GetMenuItemCount(bar));
    for (int p = 0; p < popupCount && p < GetMenuItemCount(bar); ++p) {
        char caption[64] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = caption;
        info.cch = sizeof caption;
        GetMenuItemInfoA(bar, p, TRUE, &info);
        check(std::strcmp(caption, POPUPS[p]) == 0, "pop-up %d is \"%s\", not \"%s\"", p + 1, POPUPS[p],
              caption);
        check(info.hSubMenu != nullptr, "\"%s\" opens a pop-up", POPUPS[p]);
        check(info.fState == 0, "\"%s\" is not greyed, disabled or marked (state 0x%lx)", POPUPS[p],
              info.fState);
        if (info.hSubMenu == nullptr) continue;

        std::vector<const ExpectedMenuItem*> items;
        for (const ExpectedMenuItem& item : MENU_ITEMS) {
            if (item.popup == p) items.push_back(&item);
        }
        const int count = GetMenuItemCount(info.hSubMenu);
        check(count == static_cast<int>(items.size()), "\"%s\" has %u items, not %d", POPUPS[p],
              static_cast<unsigned>(items.size()), count);
        for (int i = 0; i < count && i < static_cast<int>(items.size()); ++i) {
            const ExpectedMenuItem& expected = *items[i];
            char text[64] = "";
            MENUITEMINFOA item = {};
            item.cbSize = sizeof item;
            item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
            item.dwTypeData = text;
            item.cch = sizeof text;
            GetMenuItemInfoA(info.hSubMenu, i, TRUE, &item);
            if (expected.caption == nullptr) {
                check((item.fType & MFT_SEPARATOR) != 0, "item %d of \"%s\" is a separator, not \"%s\"",
                      i + 1, POPUPS[p], text);
                continue;
            }
            check(item.fType == MFT_STRING, "\"%s\" is a plain text item (type 0x%lx)", expected.caption,
                  item.fType);
            check(std::strcmp(text, expected.caption) == 0, "item %d of \"%s\" is \"%s\", not \"%s\"",
                  i + 1, POPUPS[p], expected.caption, text);
            check(item.wID == expected.command, "\"%s\" sends %u, not %u", expected.caption,
                  expected.command, item.wID);
            check(item.hSubMenu == nullptr, "\"%s\" opens no pop-up", expected.caption);
            check(item.fState == 0, "\"%s\" is not greyed, disabled or marked (state 0x%lx)",
                  expected.caption, item.fState);
        }
    }
    DestroyMenu(bar);
}

BOOL CALLBACK countResource(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

void checkNoAccelerators(HMODULE resources) {
    int count = 0;
    EnumResourceNamesA(resources, MAKEINTRESOURCEA(9) /* RT_ACCELERATOR */, countResource,
                       reinterpret_cast<LONG_PTR>(&count));
    check(count == 0, "the program has no accelerator table (found %d)", count);
}

// The toolbar bitmap: seven 16 x 15 images side by side, 4 bits a pixel, in
// the standard 16 colours, each a picture on light grey.
void checkToolbarBitmap(HMODULE resources) {
    HRSRC found =
        FindResourceA(resources, MAKEINTRESOURCEA(IDB_TOOLBAR), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    check(found != nullptr, "the program has the bitmap %d", IDB_TOOLBAR);
    if (found == nullptr) return;
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(resources, found)));
    const DWORD size = SizeofResource(resources, found);
    BITMAPINFOHEADER header = {};
    if (bytes == nullptr || size < sizeof header) {
        check(false, "bitmap %d can be read", IDB_TOOLBAR);
        return;
    }
    std::memcpy(&header, bytes, sizeof header);
    check(header.biWidth == 112 && (header.biHeight == 15 || header.biHeight == -15),
          "bitmap %d is 112 x 15 pixels, not %ld x %ld", IDB_TOOLBAR, header.biWidth, header.biHeight);
    check(header.biBitCount == 4 && header.biPlanes == 1 && header.biCompression == BI_RGB,
          "bitmap %d has 4 uncompressed bits a pixel (bits %u, planes %u, compression %lu)", IDB_TOOLBAR,
          header.biBitCount, header.biPlanes, header.biCompression);
    if (header.biWidth != 112 || header.biBitCount != 4 || header.biCompression != BI_RGB) return;

    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(bytes + header.biSize);
    const DWORD colours = header.biClrUsed != 0 ? header.biClrUsed : 16;
    static const BYTE STANDARD[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
        {0, 0, 128},   {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},     {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    bool standard = colours == 16;
    for (DWORD c = 0; standard && c < 16; ++c) {
        standard = palette[c].rgbRed == STANDARD[c][0] && palette[c].rgbGreen == STANDARD[c][1] &&
                   palette[c].rgbBlue == STANDARD[c][2];
    }
    check(standard, "bitmap %d uses the standard 16-colour palette", IDB_TOOLBAR);

    const BYTE* pixels = reinterpret_cast<const BYTE*>(palette + colours);
    const DWORD rowBytes = ((112 * 4 + 31) / 32) * 4;
    if (pixels + rowBytes * 15 > bytes + size) {
        check(false, "bitmap %d holds all its pixels", IDB_TOOLBAR);
        return;
    }
    const BYTE LIGHT_GREY = 7;
    for (int image = 0; image < 7; ++image) {
        int grey = 0;
        for (int row = 0; row < 15; ++row) {
            for (int column = image * 16; column < image * 16 + 16; ++column) {
                const BYTE pair = pixels[row * rowBytes + column / 2];
                const BYTE index = column % 2 == 0 ? pair >> 4 : pair & 0x0F;
                if (index == LIGHT_GREY) ++grey;
            }
        }
        check(grey > 0 && grey < 16 * 15,
              "toolbar image %d is a picture on light grey (%d of 240 pixels grey)", image, grey);
    }
}

// ---------------------------------------------------------------------------
// The dialog as it starts.

void checkFrame(HWND dialog, const DialogUnits& units) {
    check(e2e::classOf(dialog) == "#32770", "the dialog is of the standard dialog class, not %s",
          e2e::classOf(dialog).c_str());
    check(e2e::textOf(dialog) == "Ostrevin", "the caption is \"Ostrevin\", not \"%s\"",
          e2e::textOf(dialog).c_str());
    const DWORD style = GetWindowLongA(dialog, GWL_STYLE);
    const DWORD wanted = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                         DS_CONTEXTHELP | DS_SETFONT | DS_3DLOOK;
    check((style & wanted) == wanted, "the dialog's style 0x%08lx has all of 0x%08lx", style, wanted);
    check((style & WS_POPUP) == 0, "the dialog is no pop-up (style 0x%08lx)", style);
    check((style & DS_MODALFRAME) == 0, "the dialog has no modal frame (style 0x%08lx)", style);
    check((style & WS_MAXIMIZEBOX) == 0, "the dialog has no maximize box (style 0x%08lx)", style);
    const DWORD exStyle = GetWindowLongA(dialog, GWL_EXSTYLE);
    check((exStyle & WS_EX_CONTEXTHELP) != 0, "the dialog has the help button (extended style 0x%08lx)",
          exStyle);
    check(GetMenu(dialog) != nullptr, "the dialog has a menu bar");

    RECT client = {};
    GetClientRect(dialog, &client);
    const RECT size = units.toPixels(0, 0, 272, 239);
    check(client.right == size.right && client.bottom == size.bottom,
          "the client area is 272 x 239 dialog units (%ld x %ld pixels), not %ld x %ld", size.right,
          size.bottom, client.right, client.bottom);
    // The template places the client area; the dialog manager then moves the
    // dialog down as far as its frame needs to stay on the screen.
    const RECT place = units.toPixels(28, 5, 0, 0);
    POINT origin = {0, 0};
    ClientToScreen(dialog, &origin);
    RECT frame = {};
    GetWindowRect(dialog, &frame);
    RECT workArea = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    const LONG frameAbove = origin.y - frame.top;
    const LONG wantedTop = place.top - frameAbove < workArea.top ? workArea.top : place.top - frameAbove;
    check(origin.x == place.left && frame.top == wantedTop,
          "the dialog stands at 28, 5 dialog units: client x %ld (not %ld), frame y %ld (not %ld)",
          place.left, origin.x, wantedTop, frame.top);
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

    DWORD_PTR count = 0;
    send(toolbar, TB_BUTTONCOUNT, 0, 0, &count);
    const size_t expectedCount = sizeof TOOLBAR_BUTTONS / sizeof TOOLBAR_BUTTONS[0];
    check(count == expectedCount, "the toolbar has %u entries, not %lu",
          static_cast<unsigned>(expectedCount), static_cast<unsigned long>(count));

    // TB_GETBUTTON writes into the program's memory.
    e2e::RemoteBuffer buffer(program.process.hProcess, sizeof(TBBUTTON));
    check(buffer.address() != nullptr, "a buffer can be made in the program's process");
    if (buffer.address() == nullptr) return;
    for (size_t i = 0; i < count && i < expectedCount; ++i) {
        const ExpectedButton& expected = TOOLBAR_BUTTONS[i];
        TBBUTTON button = {};
        const TBBUTTON blank = {};
        buffer.write(&blank, sizeof blank);
        DWORD_PTR got = 0;
        const bool read =
            send(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(buffer.address()), &got) &&
            got != 0 && buffer.read(&button, sizeof button);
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

bool setBoxText(HWND dialog, const char* text) {
    return send(GetDlgItem(dialog, IDC_PASSWORDS), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// ---------------------------------------------------------------------------
// Keys and commands that must not end the dialog or change anything.

// Escape as a keystroke to the focused control: the dialog manager turns it
// into IDCANCEL. A Generate posted behind it shows that it has been handled.
void checkEscapeKey(HWND dialog) {
    const char* marker = "before Escape";
    setBoxText(dialog, marker);
    HWND focus = focusOf(dialog);
    const DWORD before = GetTickCount();
    PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    PostMessageA(dialog, WM_COMMAND, IDM_GENERATE, 0);
    HWND box = GetDlgItem(dialog, IDC_PASSWORDS);
    const bool handled = e2e::waitUntil(
        [&] {
            const std::string text = e2e::textOf(box);
            return !text.empty() && text != marker;
        },
        REPLY_MS);
    const DWORD after = GetTickCount();
    check(handled, "a Generate posted after the Escape key is handled (did Escape end the dialog?)");
    check(IsWindow(dialog) && IsWindowVisible(dialog), "the dialog stays open after the Escape key");
    if (handled)
        checkBatch(dialog, GeneratorSettings(), before, after, "after the Escape key",
                   "the posted menu command");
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
        PostMessageA(box, WM_CHAR, static_cast<BYTE>(typed), 1);
        expected += typed;
        const bool shown = e2e::waitUntil([&] { return e2e::textOf(box) == expected; }, REPLY_MS);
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
        if (!stillRunning(program, step.what)) return;
        for (int id : step.clicks) click(program.dialog, id, settings, marks, step.what);
        checkBothGenerates(program.dialog, settings, step.what);
    }
}

// ---------------------------------------------------------------------------
// Ending.

void checkExit(e2e::Program& program, const char* how) {
    const DWORD code = e2e::waitForExit(program);
    if (code == STILL_ACTIVE) {
        check(false, "the program ends after %s (still running after 10 s)", how);
    } else {
        check(code == 0, "the program ends with exit code 0 after %s, not %lu", how, code);
    }
    e2e::stop(program);
}

void checkEndings(const char* exe) {
    for (const Ending& ending : ENDINGS) {
        e2e::Program program;
        if (!e2e::start(exe, program)) {
            check(false, "the program starts again to be ended by %s", ending.how);
            e2e::stop(program);
            continue;
        }
        HWND target = program.dialog;
        if (ending.toFocus) {
            e2e::waitUntil([&] { return focusOf(program.dialog) != nullptr; }, REPLY_MS);
            if (focusOf(program.dialog) != nullptr) target = focusOf(program.dialog);
        }
        PostMessageA(target, ending.message, ending.wParam, ending.lParam);
        checkExit(program, ending.how);
    }
}

// One run of the program, from its start to File > Exit.
void checkSession(e2e::Program& program, const DialogUnits& units) {
    HWND dialog = program.dialog;
    HWND generateButton = GetDlgItem(dialog, IDC_GENERATE);
    const bool focused = e2e::waitUntil([&] { return focusOf(dialog) == generateButton; }, REPLY_MS);
    check(focused, "the keyboard focus starts on GENERATE PASSWORD (it is on %s %d)",
          e2e::classOf(focusOf(dialog)).c_str(), GetDlgCtrlID(focusOf(dialog)));
    checkNoMarks(dialog, "at start");
    if (units.ready()) {
        checkFrame(dialog, units);
        checkControls(dialog, units);
        checkToolbar(program, units);
    }

    // With the focus still where the dialog put it, before any click.
    if (focused) checkEscapeKey(dialog);
    if (!stillRunning(program, "Generate with the start settings")) return;
    checkBothGenerates(dialog, GeneratorSettings(), "start settings");
    checkIgnoredCommands(dialog);
    if (!stillRunning(program, "typing")) return;
    checkTyping(dialog);
    // The ignored commands wrote no setting, and Generate replaces typed text.
    checkBothGenerates(dialog, GeneratorSettings(), "start settings after ignored commands and typing");
    checkNoMarks(dialog, "before the first click");
    checkSteps(program);
    if (!stillRunning(program, "File > Exit")) return;

    PostMessageA(dialog, WM_COMMAND, IDM_EXIT, 0);
    checkExit(program, "a session of use and File > Exit");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        note("usage: dialog_driver PROGRAM.exe WORK-FOLDER");
        return 2;
    }
    const char* exe = argv[1];

    HMODULE resources = LoadLibraryExA(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    check(resources != nullptr, "the program's resources load from %s (error %lu)", exe, GetLastError());
    if (resources == nullptr) return e2e::finish();
    checkTemplate(resources);
    checkMenuResource(resources);
    checkNoAccelerators(resources);
    checkToolbarBitmap(resources);
    DialogUnits units(resources);
    check(units.ready(), "a hidden copy of the dialog can be made from the program's resources");

    e2e::Program program;
    const bool started = e2e::start(exe, program);
    check(started, "the main dialog appears");
    if (started) checkSession(program, units);
    e2e::stop(program);

    checkEndings(exe);
    FreeLibrary(resources);
    return e2e::finish();
}

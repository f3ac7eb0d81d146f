// What the main dialog should be, in the program's own ids: the frame, the
// controls in tab order and the toolbar. Both the check of the program file's
// template and the checks of the running dialog read these tables.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstddef>

#include "resource.h"

namespace e2e {

// Controls of one kind share a class and styles. Three of the kinds are the same BUTTON class and
// are told apart by their style alone.
enum class Kind { PushButton, Edit, GroupBox, Radio, StaticText };

// A kind of control's class and styles, as the template gives them.
struct KindLook {
    // Points at a string literal, so a KindLook can be copied and kept without owning anything.
    const char* className;
    DWORD style;
    DWORD exStyle;
};

// Gives the class and styles that go with a kind. CONTROLS holds only the kind, so a change here
// applies to every row of that kind.
inline KindLook lookOf(Kind kind) {
    switch (kind) {
        case Kind::PushButton:
            // BS_PUSHBUTTON is 0 and sets no bit; a push button is known by its button type bits
            // being zero, so testing for the flag with & would find nothing.
            return {"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER,
                    WS_EX_DLGMODALFRAME};
        case Kind::Edit:
            // ES_LEFT is 0 as well; the bits that shape this edit are ES_MULTILINE, the border and
            // the vertical scroll bar.
            return {"EDIT",
                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_LEFT | ES_MULTILINE,
                    WS_EX_DLGMODALFRAME};
        case Kind::GroupBox:
            // WS_GROUP starts a new group at each group box. In CONTROLS the box comes right
            // before its own radios, so choosing a password length clears the other lengths and
            // leaves the quantity alone. Moving a row across a box would change which radios
            // exclude each other.
            return {"BUTTON", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_GROUPBOX, WS_EX_DLGMODALFRAME};
        // Each radio is a tab stop of its own, and BS_AUTORADIOBUTTON makes the system clear the
        // others in its group.
        case Kind::Radio: return {"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 0};
        case Kind::StaticText: return {"STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT, 0};
    }
    // Reached only by a value without a case. A new kind needs its own case, or it gets an empty
    // class name and no styles.
    return {"", 0, 0};
}

// The dialog's template: its styles, and its place and size in dialog units.
const DWORD DIALOG_STYLE = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                           DS_CONTEXTHELP | DS_SETFONT | DS_3DLOOK;
// Goes with DS_CONTEXTHELP above: the dialog manager adds this extended style when it finds that
// one in a template, so the two should change together.
const DWORD DIALOG_EX_STYLE = WS_EX_CONTEXTHELP;

struct DialogPlace {
    int x, y, width, height;
};

// The size is that of the client area. The password edit ends at 271 across and at 150 + 88 = 238
// down, just inside 272 by 239.
const DialogPlace DIALOG_PLACE = {28, 5, 272, 239};

// One row of the table below. Row order carries meaning, since it is both the tab order and what
// splits the radios into groups.
struct ExpectedControl {
    int id;
    Kind kind;
    // Kept letter for letter, doubled and trailing spaces included, as in "Select  Mode"; tidying
    // one changes what is expected. The edit has an empty caption.
    const char* caption;
    // A place and a size, not two corners: the generate button at 66 with width 142 ends at 208.
    // DialogUnits::toPixels takes the four values in this order.
    int x, y, width, height;  // dialog units, from the client area's top left
};

using K = Kind;

// The controls in tab order.
inline const ExpectedControl CONTROLS[] = {
    {IDC_GENERATE, K::PushButton, "GENERATE PASSWORD", 66, 134, 142, 15},
    {IDC_PASSWORDS, K::Edit, "", 0, 150, 271, 88},
    {IDC_METHOD_GROUP, K::GroupBox, "Select  Random  Number", 0, 22, 108, 54},
    {IDC_LINEAR_CONGRUENTIAL, K::Radio, "Linear Congruential Method", 12, 42, 92, 12},
    {IDC_BIT_SHIFT, K::Radio, "Bit Shift Method", 12, 58, 93, 9},
    {IDC_MODE_GROUP, K::GroupBox, "Select  Mode", 109, 22, 57, 54},
    {IDC_SIMPLE, K::Radio, "Simple", 116, 44, 42, 9},
    {IDC_ADVANCED, K::Radio, "Advanced", 116, 58, 42, 9},
    {IDC_KEYS_GROUP, K::GroupBox, "Selelect  Keys", 167, 22, 104, 54},
    {IDC_ALL_KEYBOARD, K::Radio, "All Keyboard", 172, 32, 54, 9},
    {IDC_NUMBERS_ONLY, K::Radio, "Numbers only", 172, 42, 57, 9},
    {IDC_LETTERS_ONLY, K::Radio, "Letters only", 172, 52, 48, 9},
    {IDC_NUMBERS_AND_LETTERS, K::Radio, "Numbers and Letters", 172, 62, 72, 9},
    {IDC_CASE_GROUP, K::GroupBox, "Select Case Sensitive", 0, 78, 80, 32},
    {IDC_CASE_SENSITIVE, K::Radio, "Yes, Case Sensitive", 6, 88, 70, 8},
    {IDC_CASE_INSENSITIVE, K::Radio, "No", 6, 98, 48, 8},
    {IDC_LENGTH_GROUP, K::GroupBox, "Select  Password  Length", 0, 112, 271, 20},
    {IDC_LENGTH_4, K::Radio, "4", 4, 122, 12, 7},
    {IDC_LENGTH_5, K::Radio, "5", 19, 122, 12, 7},
    {IDC_LENGTH_6, K::Radio, "6", 33, 122, 12, 7},
    {IDC_LENGTH_7, K::Radio, "7", 49, 122, 12, 7},
    {IDC_LENGTH_8, K::Radio, "8", 63, 122, 12, 7},
    {IDC_LENGTH_9, K::Radio, "9", 79, 122, 12, 7},
    {IDC_LENGTH_10, K::Radio, "10", 91, 122, 16, 7},
    {IDC_LENGTH_11, K::Radio, "11", 108, 122, 16, 7},
    {IDC_LENGTH_12, K::Radio, "12", 124, 122, 16, 7},
    {IDC_LENGTH_13, K::Radio, "13", 140, 122, 16, 7},
    {IDC_LENGTH_14, K::Radio, "14", 156, 122, 16, 7},
    {IDC_LENGTH_15, K::Radio, "15", 173, 122, 16, 7},
    {IDC_LENGTH_16, K::Radio, "16", 188, 122, 16, 7},
    {IDC_LENGTH_17, K::Radio, "17", 204, 122, 16, 7},
    {IDC_LENGTH_18, K::Radio, "18", 220, 122, 16, 7},
    {IDC_LENGTH_19, K::Radio, "19", 236, 122, 16, 7},
    {IDC_LENGTH_20, K::Radio, "20", 252, 122, 16, 7},
    {IDC_GENERATOR_LABEL, K::StaticText, "Generator", 28, 32, 32, 8},
    {IDC_QUANTITY_GROUP, K::GroupBox, "Select  Passwords  Quantity ", 84, 78, 187, 32},
    {IDC_QUANTITY_1, K::Radio, "1", 92, 88, 14, 8},
    {IDC_QUANTITY_2, K::Radio, "2", 92, 98, 14, 8},
    {IDC_QUANTITY_4, K::Radio, "4", 107, 88, 14, 8},
    {IDC_QUANTITY_6, K::Radio, "6", 107, 98, 14, 8},
    {IDC_QUANTITY_8, K::Radio, "8", 121, 88, 16, 8},
    {IDC_QUANTITY_10, K::Radio, "10", 121, 98, 16, 8},
    {IDC_QUANTITY_12, K::Radio, "12", 140, 88, 18, 8},
    {IDC_QUANTITY_14, K::Radio, "14", 140, 98, 18, 8},
    {IDC_QUANTITY_16, K::Radio, "16", 158, 88, 18, 8},
    {IDC_QUANTITY_18, K::Radio, "18", 158, 98, 18, 8},
    {IDC_QUANTITY_20, K::Radio, "20", 176, 88, 18, 8},
    {IDC_QUANTITY_22, K::Radio, "22", 176, 98, 18, 8},
    {IDC_QUANTITY_24, K::Radio, "24", 194, 88, 18, 8},
    {IDC_QUANTITY_28, K::Radio, "28", 194, 98, 18, 8},
    {IDC_QUANTITY_30, K::Radio, "30", 212, 88, 18, 8},
    {IDC_QUANTITY_32, K::Radio, "32", 212, 98, 18, 8},
    {IDC_QUANTITY_34, K::Radio, "34", 230, 88, 18, 8},
    {IDC_QUANTITY_36, K::Radio, "36", 230, 98, 18, 8},
    {IDC_QUANTITY_38, K::Radio, "38", 248, 88, 18, 8},
    {IDC_QUANTITY_40, K::Radio, "40", 248, 98, 18, 8},
};
// Taken from the array, so a row added or removed needs no change here.
const std::size_t CONTROL_COUNT = sizeof CONTROLS / sizeof CONTROLS[0];

// One toolbar entry. Separators take a place in the row but use no picture, so position and image
// drift apart: help is at index 8 with image 6.
struct ExpectedButton {
    int image;
    // The id clickToolbarButton looks a button up by; separators have 0.
    int command;
    BYTE style;
};

// The toolbar, left to right.
inline const ExpectedButton TOOLBAR_BUTTONS[] = {
    {0, IDM_SAVE, TBSTYLE_BUTTON},  {0, 0, TBSTYLE_SEP},          {1, IDM_UNDO, TBSTYLE_BUTTON},
    {2, IDM_CUT, TBSTYLE_BUTTON},   {3, IDM_COPY, TBSTYLE_BUTTON}, {4, IDM_PASTE, TBSTYLE_BUTTON},
    {5, IDM_CLEAR, TBSTYLE_BUTTON}, {0, 0, TBSTYLE_SEP},          {6, IDM_HELP, TBSTYLE_BUTTON},
};
// Counts the separators too.
const std::size_t TOOLBAR_BUTTON_COUNT = sizeof TOOLBAR_BUTTONS / sizeof TOOLBAR_BUTTONS[0];

}  // namespace e2e

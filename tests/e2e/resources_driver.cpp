// Checks what the program file holds, without running it: the dialog
// template's bytes (the extended format, styles, font, the controls in tab
// order), the menu, the absence of accelerators and the toolbar bitmap. The
// version information, which both programs carry, has its own check among
// the release's.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_template.h"
#include "driver.h"
#include "expected_dialog.h"
#include "product.h"
#include "resource.h"

using namespace e2e;

namespace {

// The menu bar: pop-up captions, and their items; a null caption is a separator.
const char* const POPUPS[] = {"&File", "&Edit", "&Help"};

// `popup` is an index into POPUPS. Entries with the same index stand in their expected order,
// separators included: "&Undo" is the first item of pop-up 1 and the separator after it the
// second.
struct ExpectedMenuItem {
    int popup;
    const char* caption;
    UINT command;
};

const ExpectedMenuItem MENU_ITEMS[] = {
    {0, "&Generate", IDM_GENERATE},
    {0, "&Save", IDM_SAVE},
    {0, nullptr, 0},
    {0, "E&xit", IDM_EXIT},
    {1, "&Undo", IDM_UNDO},
    {1, nullptr, 0},
    {1, "Cu&t", IDM_CUT},
    {1, "&Copy", IDM_COPY},
    {1, "&Paste", IDM_PASTE},
    {1, "C&Iear", IDM_CLEAR},
    {1, nullptr, 0},
    {1, "&Select all", IDM_SELECTALL},
    {2, "&Help ", IDM_HELP},
    {2, nullptr, 0},
    {2, "&About  Program", IDM_ABOUT},
};

// ---------------------------------------------------------------------------
// The dialog template, as the program file holds it.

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
    // Places are signed 16-bit values: 0xFFFF reads as -1.
    short coordinate() { return static_cast<short>(word()); }
    BYTE byte() {
        BYTE value = 0;
        take(&value, sizeof value);
        return value;
    }
    // A zero-terminated string of 16-bit characters, all ASCII here.
    std::string text() {
        // Past the end word() gives 0, so a string without its terminator stops there and leaves
        // the reader overrun.
        std::string text;
        for (WORD c = word(); c != 0 && !overrun; c = word()) text += static_cast<char>(c);
        return text;
    }
    // A name or ordinal field: "" when absent, "#n" for an ordinal.
    std::string nameOrOrdinal() {
        // Looks ahead without moving. 0xFFFF announces an ordinal in the next word, so FF FF 80 00
        // gives "#128"; anything else is the start of a string, and a lone zero word gives "".
        if (offset + 2 <= bytes.size() && bytes[offset] == 0xFF && bytes[offset + 1] == 0xFF) {
            word();
            return "#" + std::to_string(word());
        }
        return text();
    }
    // This and alignToDword only move the offset; it takes a later read to notice that the end was
    // passed.
    void skip(size_t count) { offset += count; }
    // Rounds up to a multiple of 4, counted from the start of the template: 13 becomes 16, and 16
    // stays.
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
        // The offset moves on after a failed read too, so the reads that follow fail as well
        // instead of picking up stray bytes.
        offset += size;
    }

    // A reference, not a copy: the vector must outlive the reader.
    const std::vector<BYTE>& bytes;
    size_t offset = 0;
    bool overrun = false;
};

// The template's own fields cover what the running dialog cannot show: the
// extended format, the help ids, the font, and the styles before the window
// system adds to them.
void checkTemplate(HMODULE resources) {
    const std::vector<BYTE> bytes = templateBytes(resources);
    check(!bytes.empty(), "the program has the dialog %s", IDD_DIALOG1);
    if (bytes.empty()) return;
    TemplateReader reader(bytes);
    // An extended template opens with version 1 and the signature 0xFFFF. A plain one has its
    // style there and a different layout after it, so the remaining fields would be misread; hence
    // the early return.
    const WORD version = reader.word();
    const WORD signature = reader.word();
    check(version == 1 && signature == 0xFFFF, "%s is an extended template", IDD_DIALOG1);
    if (version != 1 || signature != 0xFFFF) return;
    // Every read moves the reader, so from here on the reads must keep the template's field order,
    // even where a value is not compared.
    check(reader.dword() == 0, "the dialog's help id is 0");
    const DWORD exStyle = reader.dword();
    const DWORD style = reader.dword();
    check(exStyle == DIALOG_EX_STYLE, "the template's extended style is 0x%08lx, not 0x%08lx",
          DIALOG_EX_STYLE, exStyle);
    check(style == DIALOG_STYLE, "the template's style is 0x%08lx, not 0x%08lx", DIALOG_STYLE, style);
    const WORD count = reader.word();
    check(count == CONTROL_COUNT, "the template holds %u controls, not %u",
          static_cast<unsigned>(CONTROL_COUNT), count);
    // Declarators in one declaration are evaluated from left to right, so x is read before y. As
    // arguments of a single call the reads would have no fixed order.
    const short x = reader.coordinate(), y = reader.coordinate();
    const short width = reader.coordinate(), height = reader.coordinate();
    const DialogPlace& place = DIALOG_PLACE;
    check(x == place.x && y == place.y && width == place.width && height == place.height,
          "the template places the dialog at %d, %d, %d x %d, not %d, %d, %d x %d", place.x, place.y,
          place.width, place.height, x, y, width, height);
    const std::string menu = reader.nameOrOrdinal();
    check(menu == IDM_MENU1, "the dialog's menu is %s, not \"%s\"", IDM_MENU1, menu.c_str());
    const std::string windowClass = reader.nameOrOrdinal();
    check(windowClass.empty(), "the dialog has the standard class, not \"%s\"", windowClass.c_str());
    const std::string title = reader.text();
    check(title == PRODUCT_NAME, "the template's caption is \"%s\", not \"%s\"", PRODUCT_NAME,
          title.c_str());
    // The font fields are present only when the dialog's style asks for a font, and they lie
    // between the caption and the first control.
    const WORD points = reader.word();
    const WORD weight = reader.word();
    const BYTE italic = reader.byte();
    const BYTE charset = reader.byte();
    const std::string face = reader.text();
    check(points == 8 && weight == 700 && italic == 0 && charset == 1 && face == "MS Sans Serif",
          "the dialog's font is MS Sans Serif, 8 points, weight 700, upright, character set 1, not "
          "%s, %u, %u, %u, %u",
          face.c_str(), points, weight, italic, charset);

    // `count` comes from the file and CONTROL_COUNT from the table; the smaller one bounds the
    // loop, and a difference has already been reported above. An overrun stops it too, so that one
    // short template does not fail the checks of every later control.
    for (size_t i = 0; i < count && i < CONTROL_COUNT && reader.ok(); ++i) {
        const ExpectedControl& expected = CONTROLS[i];
        const KindLook look = lookOf(expected.kind);
        // Each control starts on a 4-byte boundary, whatever the length of the strings or data
        // before it.
        reader.alignToDword();
        const DWORD helpId = reader.dword();
        const DWORD itemExStyle = reader.dword();
        const DWORD itemStyle = reader.dword();
        reader.skip(4 * sizeof(short));  // the place, checked on the running dialog
        const DWORD id = reader.dword();
        reader.nameOrOrdinal();  // the class and caption, likewise
        reader.nameOrOrdinal();
        // The word is the number of creation data bytes that follow it. It is read before skip
        // runs, so the skip starts just behind it.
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
// The resources, read from the program file.

void checkMenuResource(HMODULE resources) {
    HMENU bar = LoadMenuA(resources, IDM_MENU1);
    check(bar != nullptr, "the program has the menu %s", IDM_MENU1);
    if (bar == nullptr) return;
    const int popupCount = sizeof POPUPS / sizeof POPUPS[0];
    check(GetMenuItemCount(bar) == popupCount, "the menu bar has %d pop-ups, not %d", popupCount,
          GetMenuItemCount(bar));
    for (int p = 0; p < popupCount && p < GetMenuItemCount(bar); ++p) {
        char caption[64] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        // The structure and the buffer start out empty for each entry, so a call that fails leaves
        // "" and a null submenu, which the checks then report. `cch` goes in as the buffer's size
        // and comes back as the text's length, so it has to be set before each call.
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = caption;
        info.cch = sizeof caption;
        GetMenuItemInfoA(bar, p, TRUE, &info);
        check(std::strcmp(caption, POPUPS[p]) == 0, "pop-up %d is \"%s\", not \"%s\"", p + 1, POPUPS[p],
              caption);
        check(info.hSubMenu != nullptr, "\"%s\" opens a pop-up", POPUPS[p]);
        // Enabled and unchecked are both the value 0, so a set bit is a deviation.
        check(info.fState == 0, "\"%s\" is not greyed, disabled or marked (state 0x%x)", POPUPS[p],
              info.fState);
        if (info.hSubMenu == nullptr) continue;

        // Filtering keeps the table's order, so items[i] is what position i should hold. For
        // "&File" that gives four: Generate, Save, a separator and Exit.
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
            // A separator has neither text nor command to compare, so its type is enough.
            if (expected.caption == nullptr) {
                check((item.fType & MFT_SEPARATOR) != 0, "item %d of \"%s\" is a separator, not \"%s\"",
                      i + 1, POPUPS[p], text);
                continue;
            }
            // MFT_STRING is 0, so a bit test could not find it; equality also rules out the other
            // type flags, such as owner-drawn or bitmap.
            check(item.fType == MFT_STRING, "\"%s\" is a plain text item (type 0x%x)", expected.caption,
                  item.fType);
            check(std::strcmp(text, expected.caption) == 0, "item %d of \"%s\" is \"%s\", not \"%s\"",
                  i + 1, POPUPS[p], expected.caption, text);
            check(item.wID == expected.command, "\"%s\" sends %u, not %u", expected.caption,
                  expected.command, item.wID);
            check(item.hSubMenu == nullptr, "\"%s\" opens no pop-up", expected.caption);
            check(item.fState == 0, "\"%s\" is not greyed, disabled or marked (state 0x%x)",
                  expected.caption, item.fState);
        }
    }
    // The system frees a menu by itself only when it is attached to a window that is destroyed,
    // and this one never is.
    DestroyMenu(bar);
}

// The counter travels as the enumeration's extra parameter. Returning TRUE keeps the enumeration
// going, so the failure message can give the full number.
BOOL CALLBACK countResource(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

void checkNoAccelerators(HMODULE resources) {
    int count = 0;
    // The result is not looked at: the call also returns FALSE when there are no resources of this
    // type, which is the wanted case and leaves the count at 0.
    EnumResourceNamesA(resources, RT_ACCELERATOR, countResource, reinterpret_cast<LONG_PTR>(&count));
    check(count == 0, "the program has no accelerator table (found %d)", count);
}

// The toolbar bitmap: the program's images (seven of 16 x 15) side by side,
// 4 bits a pixel, in the standard 16 colours, each a picture on light grey.
void checkToolbarBitmap(HMODULE resources) {
    const LONG width = TOOLBAR_IMAGE_COUNT * TOOLBAR_IMAGE_WIDTH;
    const LONG height = TOOLBAR_IMAGE_HEIGHT;
    HRSRC found = FindResourceA(resources, MAKEINTRESOURCEA(IDB_TOOLBAR), RT_BITMAP);
    check(found != nullptr, "the program has the bitmap %d", IDB_TOOLBAR);
    if (found == nullptr) return;
    // The pointer leads into the loaded module, so it needs no freeing, but it must not be used
    // after main calls FreeLibrary.
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(resources, found)));
    const DWORD size = SizeofResource(resources, found);
    BITMAPINFOHEADER header = {};
    if (bytes == nullptr || size < sizeof header) {
        check(false, "bitmap %d can be read", IDB_TOOLBAR);
        return;
    }
    // A bitmap resource has no file header; it begins directly with the info header.
    std::memcpy(&header, bytes, sizeof header);
    // A negative height means that the rows are stored from the top down. Both orders pass, since
    // the grey count below does not depend on the order of the rows.
    check(header.biWidth == width && (header.biHeight == height || header.biHeight == -height),
          "bitmap %d is %ld x %ld pixels, not %ld x %ld", IDB_TOOLBAR, width, height, header.biWidth,
          header.biHeight);
    check(header.biBitCount == 4 && header.biPlanes == 1 && header.biCompression == BI_RGB,
          "bitmap %d has 4 uncompressed bits a pixel (bits %u, planes %u, compression %lu)", IDB_TOOLBAR,
          header.biBitCount, header.biPlanes, header.biCompression);
    // The pixel walk below relies on this width, on two pixels a byte and on plain rows. A wrong
    // height does not stop it here, because the walk uses the expected height and the size test
    // below covers that.
    if (header.biWidth != width || header.biBitCount != 4 || header.biCompression != BI_RGB) return;

    // The palette begins after biSize bytes, so a longer kind of header is stepped over too. A
    // biClrUsed of 0 means the full palette, 16 entries at 4 bits.
    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(bytes + header.biSize);
    const DWORD colours = header.biClrUsed != 0 ? header.biClrUsed : 16;
    // Red, green, blue here, whereas an RGBQUAD stores blue first; the comparison therefore goes
    // by field name.
    static const BYTE STANDARD[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
        {0, 0, 128},   {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},     {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    bool standard = colours == 16;
    // With another number of colours the loop does not run at all, and the first entry that
    // differs ends it.
    for (DWORD c = 0; standard && c < 16; ++c) {
        standard = palette[c].rgbRed == STANDARD[c][0] && palette[c].rgbGreen == STANDARD[c][1] &&
                   palette[c].rgbBlue == STANDARD[c][2];
    }
    check(standard, "bitmap %d uses the standard 16-colour palette", IDB_TOOLBAR);

    const BYTE* pixels = reinterpret_cast<const BYTE*>(palette + colours);
    // Rows are padded to a multiple of 32 bits. Seven images of 16 pixels make 112 pixels or 448
    // bits: (448 + 31) / 32 is 14, times 4 is 56 bytes.
    const DWORD rowBytes = ((width * 4 + 31) / 32) * 4;
    // Tested before the loops, which index the pixels without a check of their own.
    if (pixels + rowBytes * height > bytes + size) {
        check(false, "bitmap %d holds all its pixels", IDB_TOOLBAR);
        return;
    }
    // The index of {192, 192, 192} in STANDARD.
    const BYTE LIGHT_GREY = 7;
    const int imagePixels = TOOLBAR_IMAGE_WIDTH * TOOLBAR_IMAGE_HEIGHT;
    for (int image = 0; image < TOOLBAR_IMAGE_COUNT; ++image) {
        int grey = 0;
        for (int row = 0; row < height; ++row) {
            const int first = image * TOOLBAR_IMAGE_WIDTH;
            for (int column = first; column < first + TOOLBAR_IMAGE_WIDTH; ++column) {
                // One byte holds two pixels, the left one in the high half: columns 16 and 17 both
                // lie in byte 8, first the high half, then the low.
                const BYTE pair = pixels[row * rowBytes + column / 2];
                const BYTE index = column % 2 == 0 ? pair >> 4 : pair & 0x0F;
                if (index == LIGHT_GREY) ++grey;
            }
        }
        // No grey at all would mean a missing background, and nothing but grey an empty image. Of
        // 16 x 15 = 240 pixels, 1 to 239 may be grey.
        check(grey > 0 && grey < imagePixels,
              "toolbar image %d is a picture on light grey (%d of %d pixels grey)", image, grey,
              imagePixels);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: resources_driver PROGRAM.exe [WORK-FOLDER]\n");
        return 2;
    }
    const char* exe = argv[1];
    HMODULE resources = e2e::loadResources(exe);
    // Without the module the four checks are skipped and finish still decides the exit code; it
    // gives 1 when nothing was counted.
    if (resources != nullptr) {
        checkTemplate(resources);
        checkMenuResource(resources);
        checkNoAccelerators(resources);
        checkToolbarBitmap(resources);
        // Released last, since the checks read straight from the module's memory.
        FreeLibrary(resources);
    }
    return e2e::finish();
}

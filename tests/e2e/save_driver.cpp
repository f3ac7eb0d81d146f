// Drives the six text commands and Save of the real program. The text
// commands run from the menu and from real clicks on the toolbar; each must
// act on the password box as an edit control does and leave the keyboard
// focus there. Save goes through the real save dialog: the file holds the last
// generated batch byte for byte, whatever the box shows; Cancel writes nothing;
// the second Save offers the previous path and replaces that file. A save that
// fails is reported in one message box that names the file, and the old file
// stays as it was, with no temporary file left beside it. A name typed
// outside the ANSI code page is the file written, not its look-alike.
//   save_driver.exe OSTREVIN.exe WORK-FOLDER [FILE-IN-A-FULL-FOLDER]
// Given the last argument (by with-full-folder.sh), an existing file in a
// folder where no new file can be made, the driver checks only the save over
// that file, which fails.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver.h"
#include "product.h"
#include "resource.h"

namespace {

const char SAVE_CAPTION[] = "Save File As";

e2e::Program program;
HWND passwordBox = nullptr;
HWND toolbar = nullptr;

enum class Route { Menu, Toolbar };

const char* nameOf(Route route) { return route == Route::Menu ? "menu" : "toolbar"; }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string boxText() { return e2e::textOf(passwordBox); }

// Clicks "GENERATE PASSWORD" and returns the batch as the box shows it.
std::string generate() {
    e2e::click(GetDlgItem(program.dialog, IDC_GENERATE));
    return boxText();
}

void choose(int radioButton) { e2e::click(GetDlgItem(program.dialog, radioButton)); }

// Runs a command from the menu or from its toolbar button, and waits until the
// program has handled it. A click does not move the focus by itself, so the
// focus is first put on the Generate button: only the command can bring it to
// the password box.
void run(Route route, WORD command, const char* what) {
    e2e::step("%s (%s)", what, nameOf(route));
    HWND generateButton = GetDlgItem(program.dialog, IDC_GENERATE);
    e2e::send(program.dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(generateButton), TRUE);
    e2e::check(e2e::focusOf(program.dialog) == generateButton, "%s: the focus can be moved off the box first", what);
    if (route == Route::Menu) {
        e2e::sendCommand(program.dialog, command);
    } else if (!e2e::clickToolbarButton(program.process.hProcess, toolbar, command)) {
        e2e::check(false, "%s: the toolbar has a button for command %u", what, command);
        return;
    }
    const bool focused =
        e2e::waitUntil([&] { return e2e::focusOf(program.dialog) == passwordBox; }, e2e::REPLY_MS);
    e2e::syncWith(program.dialog);
    e2e::check(focused, "%s (%s): command %u leaves the keyboard focus in the password box", what,
               nameOf(route), command);
}

void select(int start, int end) { e2e::send(passwordBox, EM_SETSEL, start, end); }

// ---- Text commands ----

struct TextCase {
    const char* name;
    bool onToolbar;                    // Select all is on the menu only
    std::function<void()> prepare;     // after a fresh Generate; uses the menu only
    std::vector<WORD> commands;        // through the route under test
    // What the box and the clipboard hold afterwards, from the generated text;
    // no value: the clipboard holds no text.
    std::function<std::string(const std::string&)> box;
    std::function<std::optional<std::string>(const std::string&)> clipboard;
};

const char KEPT[] = "clipboard text from before";
const char PASTED[] = "<pasted>";

std::string without(std::string text, std::size_t start, std::size_t end) {
    return text.erase(start, end - start);
}

std::string replaced(const std::string& text, std::size_t start, std::size_t end, const std::string& by) {
    return text.substr(0, start) + by + text.substr(end);
}

const std::vector<TextCase>& textCases() {
    using Text = const std::string&;
    auto same = [](Text text) { return text; };
    auto kept = [](Text) { return std::optional<std::string>(KEPT); };
    auto pasted = [](Text) { return std::optional<std::string>(PASTED); };
    static const std::vector<TextCase> cases = {
        {"Copy puts the selection on the clipboard", true,
         [] { select(2, 9); e2e::setClipboardText(KEPT); }, {IDM_COPY}, same,
         [](Text t) { return std::optional<std::string>(t.substr(2, 7)); }},
        {"Cut moves the selection to the clipboard", true,
         [] { select(2, 9); e2e::setClipboardText(KEPT); }, {IDM_CUT},
         [](Text t) { return without(t, 2, 9); },
         [](Text t) { return std::optional<std::string>(t.substr(2, 7)); }},
        {"Cut with nothing selected changes nothing", true,
         [] { select(3, 3); e2e::setClipboardText(KEPT); }, {IDM_CUT}, same, kept},
        {"Paste replaces the selection", true,
         [] { e2e::setClipboardText(PASTED); select(3, 5); }, {IDM_PASTE},
         [](Text t) { return replaced(t, 3, 5, PASTED); }, pasted},
        {"Paste inserts at the caret", true,
         [] { e2e::setClipboardText(PASTED); select(4, 4); }, {IDM_PASTE},
         [](Text t) { return replaced(t, 4, 4, PASTED); }, pasted},
        {"Paste with no text on the clipboard changes nothing", true,
         [] { e2e::emptyClipboard(); select(3, 5); }, {IDM_PASTE}, same,
         [](Text) { return std::optional<std::string>(); }},
        {"Undo takes back a Cut", true,
         [] { select(2, 9); e2e::sendCommand(program.dialog, IDM_CUT); e2e::setClipboardText(KEPT); },
         {IDM_UNDO}, same, kept},
        {"Undo takes back a Paste", true,
         [] { e2e::setClipboardText(PASTED); select(3, 5); e2e::sendCommand(program.dialog, IDM_PASTE); },
         {IDM_UNDO}, same, pasted},
        {"Undo right after Generate changes nothing", true,
         [] { e2e::setClipboardText(KEPT); }, {IDM_UNDO}, same, kept},
        {"Clear cuts the whole text", true,
         [] { select(3, 5); e2e::setClipboardText(KEPT); }, {IDM_CLEAR},
         [](Text) { return std::string(); },
         [](Text t) { return std::optional<std::string>(t); }},
        {"Clear on an empty box keeps the clipboard", true,
         [] { e2e::sendCommand(program.dialog, IDM_CLEAR); e2e::setClipboardText(KEPT); }, {IDM_CLEAR},
         [](Text) { return std::string(); }, kept},
        {"Select all, then Copy, copies the whole text", false,
         [] { select(3, 5); e2e::setClipboardText(KEPT); }, {IDM_SELECTALL, IDM_COPY}, same,
         [](Text t) { return std::optional<std::string>(t); }},
    };
    return cases;
}

void checkTextCommands() {
    // Two passwords of eight characters, so that the text has inner spaces.
    e2e::step("the text commands");
    choose(IDC_QUANTITY_2);
    choose(IDC_LENGTH_8);
    for (Route route : {Route::Menu, Route::Toolbar}) {
        for (const TextCase& test : textCases()) {
            if (route == Route::Toolbar && !test.onToolbar) continue;
            e2e::step("%s (%s)", test.name, nameOf(route));
            const std::string text = generate();
            e2e::check(text.size() == 28, "%s: Generate shows two passwords of 8 and their spaces: %s",
                       test.name, quoted(text).c_str());
            test.prepare();
            for (WORD command : test.commands) run(route, command, test.name);

            const std::string box = boxText();
            const std::string expectedBox = test.box(text);
            e2e::check(box == expectedBox, "%s (%s): the box holds %s, expected %s", test.name,
                       nameOf(route), quoted(box).c_str(), quoted(expectedBox).c_str());
            bool available = false;
            const std::string clipboard = e2e::clipboardText(&available);
            const std::optional<std::string> expectedClipboard = test.clipboard(text);
            if (expectedClipboard) {
                e2e::check(available && clipboard == *expectedClipboard,
                           "%s (%s): the clipboard holds %s, expected %s", test.name, nameOf(route),
                           available ? quoted(clipboard).c_str() : "no text",
                           quoted(*expectedClipboard).c_str());
            } else {
                e2e::check(!available, "%s (%s): the clipboard holds %s, expected no text", test.name,
                           nameOf(route), quoted(clipboard).c_str());
            }
        }
    }
    // Select all on its own: the whole text is selected and nothing else moves.
    const std::string text = generate();
    select(2, 3);
    run(Route::Menu, IDM_SELECTALL, "Select all");
    DWORD_PTR selection = 0;
    e2e::send(passwordBox, EM_GETSEL, 0, 0, &selection);
    const unsigned start = LOWORD(selection);
    const unsigned end = HIWORD(selection);
    e2e::check(start == 0 && end == text.size() && boxText() == text,
               "Select all selects the whole text (%u to %u of %u) and leaves it as it was", start, end,
               static_cast<unsigned>(text.size()));
}

// ---- Save ----

std::string workFolder;

using e2e::exists;
using e2e::fileText;
using e2e::gone;
using e2e::pathIn;
using e2e::press;

HWND ownedBy(HWND owner, DWORD timeoutMs) {
    return e2e::findWindowWhere([&](HWND window) { return GetWindow(window, GW_OWNER) == owner; },
                                timeoutMs);
}

// The message boxes and other windows the main dialog owns at this moment.
int windowsOwnedByDialog() {
    e2e::syncWith(program.dialog);
    int count = 0;
    for (HWND window : e2e::visibleWindowsOf(program.process.dwProcessId)) {
        if (GetWindow(window, GW_OWNER) == program.dialog) ++count;
    }
    return count;
}

HWND openSaveDialog(Route route, const char* what) {
    e2e::step("%s", what);
    if (route == Route::Menu) {
        e2e::postCommand(program.dialog, IDM_SAVE);
    } else {
        e2e::check(e2e::clickToolbarButton(program.process.hProcess, toolbar, IDM_SAVE),
                   "%s: the toolbar has a Save button", what);
    }
    HWND dialog = e2e::findWindow(program.process.dwProcessId, "#32770", SAVE_CAPTION);
    e2e::check(dialog != nullptr, "%s: Save from the %s opens the \"%s\" dialog", what, nameOf(route),
               SAVE_CAPTION);
    return dialog;
}

// The name the save dialog offers: the text of its file-name box, or of the
// edit control inside it.
std::string offeredName(HWND saveDialog) {
    HWND box = GetDlgItem(saveDialog, e2e::SAVE_DIALOG_NAME);
    std::string name = e2e::textOf(box);
    if (name.empty()) {
        HWND combo = FindWindowExA(box, nullptr, "ComboBox", nullptr);
        HWND edit = FindWindowExA(combo != nullptr ? combo : box, nullptr, "Edit", nullptr);
        if (edit != nullptr) name = e2e::textOf(edit);
    }
    return name;
}

std::string lowered(std::string text) {
    CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// Checks that the save dialog offers `previous`, as its path or its name
// alone; returns what it offers.
std::string checkOffered(HWND saveDialog, const std::string& previous, const char* what) {
    const std::string offered = offeredName(saveDialog);
    const std::string previousName = previous.substr(previous.rfind('\\') + 1);
    e2e::check(lowered(offered) == lowered(previous) || lowered(offered) == lowered(previousName),
               "%s: the dialog offers the previous path %s, not %s", what, previous.c_str(),
               quoted(offered).c_str());
    return offered;
}

enum class Question { None, Yes };

// Confirms the save dialog with `path` (empty: with the name it offers) and,
// when `answer` is Yes, answers the replacement question with Yes. False when
// a window that should come does not, or one comes that should not.
bool confirm(HWND saveDialog, const std::string& path, Question answer, const char* what) {
    if (!path.empty()) {
        e2e::check(e2e::setWideText(GetDlgItem(saveDialog, e2e::SAVE_DIALOG_NAME), path),
                   "%s: the save dialog takes the name %s", what, path.c_str());
    }
    press(saveDialog, IDOK);
    HWND question = nullptr;
    e2e::waitUntil([&] {
        question = ownedBy(saveDialog, 0);
        return question != nullptr || !IsWindow(saveDialog);
    });
    if (answer == Question::None && question != nullptr) {
        e2e::check(false, "%s: no replacement question for a new file", what);
        press(question, IDNO);
        return false;
    }
    if (answer == Question::Yes) {
        if (question == nullptr) {
            e2e::check(false, "%s: the save dialog asks before it replaces the file", what);
            return false;
        }
        press(question, IDYES);
        e2e::check(gone(question), "%s: the replacement question closes", what);
    }
    const bool closed = gone(saveDialog);
    e2e::check(closed, "%s: the save dialog closes", what);
    if (!closed) press(saveDialog, IDCANCEL);  // so that the checks after this one can run
    // The program writes the file right after the dialog closes; once it
    // answers, it is done. The file is not polled meanwhile: an open handle
    // would make replacing it fail.
    e2e::syncWith(program.dialog);
    return closed;
}

// Saves to a new or an existing file and checks that it then holds `batch`
// and that nothing was reported.
void saveAndCheck(const std::string& path, const std::string& batch, const char* what) {
    const Question question = exists(path) ? Question::Yes : Question::None;
    HWND saveDialog = openSaveDialog(Route::Menu, what);
    if (saveDialog == nullptr || !confirm(saveDialog, path, question, what)) return;
    const std::string saved = fileText(path);
    e2e::check(saved == batch, "%s: %s holds %s, expected the batch %s", what, path.c_str(),
               quoted(saved).c_str(), quoted(batch).c_str());
    e2e::check(windowsOwnedByDialog() == 0, "%s: a save that worked shows no message", what);
}

// Waits for the one message box of a failed save, checks it, and closes it.
// `reasons` are the system errors that may cause this failure; the box must
// give the system's words for one of them.
bool checkFailureReport(const std::string& target, const std::vector<DWORD>& reasons,
                        const std::string& boxBefore, const char* what) {
    HWND box = ownedBy(program.dialog, 10000);
    if (box == nullptr) {
        e2e::check(false, "%s: a message box owned by the main dialog reports the failure", what);
        return false;
    }
    e2e::check(e2e::classOf(box) == "#32770" && e2e::textOf(box) == PRODUCT_NAME,
               "%s: the report is a message box captioned \"%s\", not %s", what, PRODUCT_NAME,
               quoted(e2e::textOf(box)).c_str());
    const std::string text = e2e::messageBoxText(box);
    e2e::check(lowered(text).find(lowered(target)) != std::string::npos, "%s: the message names %s: %s",
               what, target.c_str(), quoted(text).c_str());
    bool reasonGiven = false;
    for (DWORD error : reasons) {
        const std::string words = e2e::systemWords(error);
        if (!words.empty() && text.find(words) != std::string::npos) reasonGiven = true;
    }
    e2e::check(reasonGiven, "%s: the message gives the system's reason: %s", what, quoted(text).c_str());
    e2e::check(!IsWindowEnabled(program.dialog), "%s: the main dialog waits while the message is shown",
               what);

    press(box, IDOK);
    e2e::check(gone(box), "%s: OK closes the message", what);
    e2e::check(windowsOwnedByDialog() == 0, "%s: one message, not more", what);
    e2e::check(IsWindowEnabled(program.dialog), "%s: the main dialog takes input again", what);
    e2e::check(boxText() == boxBefore, "%s: the password box is left as it was", what);
    return true;
}

void checkSaveBeforeGenerate(const std::string& folder) {
    const char* what = "Save before any Generate";
    const std::string path = pathIn(folder, "before-generate.txt");
    saveAndCheck(path, "", what);
    e2e::check(exists(path), "%s: %s is made, with 0 bytes", what, path.c_str());
}

// Cancel after an earlier Save chose a path: the dialog offers that path, and
// neither it nor a newly typed name is written.
void checkCancel(const std::string& folder, const std::string& previous) {
    struct CancelCase {
        const char* name;
        Route route;
        const char* typedName;  // null: keep the offered name
    };
    const CancelCase cases[] = {
        {"Cancel with the offered name", Route::Menu, nullptr},
        {"Cancel after typing a new name, from the toolbar", Route::Toolbar, "cancelled.txt"},
    };
    const std::vector<std::string> before = e2e::folderEntries(folder);
    const std::string previousBytes = fileText(previous);
    for (const CancelCase& test : cases) {
        HWND saveDialog = openSaveDialog(test.route, test.name);
        if (saveDialog == nullptr) continue;
        checkOffered(saveDialog, previous, test.name);
        if (test.typedName != nullptr) {
            const std::string typed = pathIn(folder, test.typedName);
            e2e::check(e2e::setText(GetDlgItem(saveDialog, e2e::SAVE_DIALOG_NAME), typed),
                       "%s: the save dialog takes the name %s", test.name, typed.c_str());
        }
        press(saveDialog, IDCANCEL);
        e2e::check(gone(saveDialog), "%s: the save dialog closes", test.name);
        e2e::check(windowsOwnedByDialog() == 0, "%s: Cancel shows no message", test.name);
        e2e::check(e2e::folderEntries(folder) == before, "%s: no file is made", test.name);
        e2e::check(fileText(previous) == previousBytes, "%s: %s is not written", test.name,
                   previous.c_str());
    }
}

// The file holds the batch, not what the box shows after the user's edits.
void checkSaveIgnoresEdits(const std::string& folder, const std::string& batch) {
    struct EditCase {
        const char* name;
        const char* file;
        std::function<void()> edit;
    };
    const EditCase cases[] = {
        {"Save after typing in the box", "after-typing.txt",
         [] {
             select(1, 1);
             for (char key : std::string("typed")) e2e::send(passwordBox, WM_CHAR, key, 1);
         }},
        {"Save after Paste", "after-paste.txt",
         [] {
             e2e::setClipboardText(PASTED);
             select(0, 3);
             e2e::sendCommand(program.dialog, IDM_PASTE);
         }},
        {"Save after Clear", "after-clear.txt", [] { e2e::sendCommand(program.dialog, IDM_CLEAR); }},
    };
    for (const EditCase& test : cases) {
        const std::string shownBefore = boxText();
        test.edit();
        e2e::check(boxText() != shownBefore, "%s: the edit changes the box", test.name);
        saveAndCheck(pathIn(folder, test.file), batch, test.name);
    }
}

// The save dialog has no owner, so the main dialog goes on working while it
// is open; the file gets the batch of the moment the name is confirmed.
void checkGenerateWhileDialogOpen(const std::string& folder, const std::string& previousBatch) {
    const char* what = "Generate while the save dialog is open";
    const std::string path = pathIn(folder, "generated-meanwhile.txt");
    HWND saveDialog = openSaveDialog(Route::Menu, what);
    if (saveDialog == nullptr) return;
    const std::string batch = generate();
    e2e::check(batch != previousBatch && batch.size() == previousBatch.size(), "%s: Generate runs: %s",
               what, quoted(batch).c_str());
    if (!confirm(saveDialog, path, Question::None, what)) return;
    e2e::check(fileText(path) == batch, "%s: the file holds the new batch %s: %s", what,
               quoted(batch).c_str(), quoted(fileText(path)).c_str());
}

void checkDefaultExtension(const std::string& folder, const std::string& batch) {
    const char* what = "A name typed without extension";
    const std::string typed = pathIn(folder, "no-extension");
    HWND saveDialog = openSaveDialog(Route::Menu, what);
    if (saveDialog == nullptr || !confirm(saveDialog, typed, Question::None, what)) return;
    const std::string path = typed + ".txt";
    e2e::check(fileText(path) == batch, "%s: is saved as %s with the batch", what, path.c_str());
    e2e::check(!exists(typed), "%s: no file without the extension is made", what);
}

void checkLargestBatch(const std::string& folder) {
    const char* what = "40 passwords of 20";
    choose(IDC_QUANTITY_40);
    choose(IDC_LENGTH_20);
    const std::string batch = generate();
    e2e::check(batch.size() == 1040, "%s: Generate shows 1,040 characters, not %u", what,
               static_cast<unsigned>(batch.size()));
    const std::string path = pathIn(folder, "forty.txt");
    saveAndCheck(path, batch, what);
    const std::string saved = fileText(path);
    e2e::check(saved.size() == 1040 && saved.find_first_of("\r\n") == std::string::npos,
               "%s: the file has 1,040 bytes (%u) and no line break", what,
               static_cast<unsigned>(saved.size()));
}

// The second Save offers the path of the first; confirming it asks before
// replacing. No keeps the file; Yes replaces it with the current batch.
void checkReplaceOffered(const std::string& previous) {
    const char* what = "Second Save over the previous file";
    const std::string oldBytes = fileText(previous);
    choose(IDC_QUANTITY_1);
    choose(IDC_LENGTH_4);
    const std::string batch = generate();
    HWND saveDialog = openSaveDialog(Route::Menu, what);
    if (saveDialog == nullptr) return;
    const std::string offered = checkOffered(saveDialog, previous, what);
    if (lowered(offered) != lowered(previous)) {
        e2e::note("note: this save dialog shows only the file name %s and opens in its folder",
                  quoted(offered).c_str());
    }
    press(saveDialog, IDOK);
    HWND question = ownedBy(saveDialog, 10000);
    e2e::check(question != nullptr, "%s: the dialog asks before replacing", what);
    if (question == nullptr) return;
    press(question, IDNO);
    e2e::check(gone(question) && IsWindowVisible(saveDialog), "%s: after No the dialog stays open", what);
    e2e::check(fileText(previous) == oldBytes, "%s: No keeps the file", what);
    if (!confirm(saveDialog, "", Question::Yes, what)) return;
    e2e::check(fileText(previous) == batch, "%s: Yes replaces the file with the batch %s: %s", what,
               quoted(batch).c_str(), quoted(fileText(previous)).c_str());
    e2e::check(windowsOwnedByDialog() == 0, "%s: shows no message", what);
}

// ---- Saves that fail ----

const std::string OLD_BYTES = "old batch      kept whole      ";

// Saves over `target`, which must fail, and checks the report, the old bytes
// and the folder. `release` ends whatever makes the save fail, before the
// file is read back.
void checkFailedSave(const std::string& target, const std::vector<DWORD>& reasons, const char* what,
                     const std::function<void()>& release) {
    e2e::step("%s", what);
    const std::string folder = target.substr(0, target.rfind('\\'));
    const std::vector<std::string> before = e2e::folderEntries(folder);
    const std::string batch = generate();
    HWND saveDialog = openSaveDialog(Route::Menu, what);
    const bool confirmed = saveDialog != nullptr && confirm(saveDialog, target, Question::Yes, what);
    if (confirmed) checkFailureReport(target, reasons, batch, what);
    release();
    e2e::check(fileText(target) == OLD_BYTES, "%s: the old file keeps its bytes: %s", what,
               quoted(fileText(target)).c_str());
    e2e::check(e2e::folderEntries(folder) == before, "%s: no temporary file is left in %s", what,
               folder.c_str());
}

void checkHeldTarget() {
    const char* what = "Save over a file held without sharing";
    const std::string target = pathIn(e2e::makeFolder(workFolder, "held"), "held.txt");
    e2e::writeFile(target, OLD_BYTES);
    HANDLE holder = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    e2e::check(holder != INVALID_HANDLE_VALUE, "%s: the driver holds the file", what);
    checkFailedSave(target, {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_LOCK_VIOLATION}, what,
                    [&] { CloseHandle(holder); });

    // Once the file is free, the same dialog and path save as usual.
    saveAndCheck(target, boxText(), "Save again once the file is free");
}

// The system may refuse to replace a read-only file, or not (Wine run as
// root does not). Either way the file is never left half written: it keeps
// its old bytes and a message says why, or it holds the whole new batch.
void checkReadOnlyTarget() {
    const char* what = "Save over a read-only file";
    const std::string folder = e2e::makeFolder(workFolder, "read-only");
    const std::string target = pathIn(folder, "read-only.txt");
    e2e::writeFile(target, OLD_BYTES);
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::vector<std::string> before = e2e::folderEntries(folder);
    const std::string batch = generate();
    HWND saveDialog = openSaveDialog(Route::Menu, what);
    if (saveDialog == nullptr || !confirm(saveDialog, target, Question::Yes, what)) return;
    if (ownedBy(program.dialog, 0) != nullptr) {
        e2e::note("note: the system refuses to replace a read-only file");
        checkFailureReport(target, {ERROR_ACCESS_DENIED}, batch, what);
        e2e::check(fileText(target) == OLD_BYTES, "%s: the old file keeps its bytes", what);
    } else {
        e2e::note("note: the system replaces a read-only file (Wine as root does); "
                  "checked that it is replaced whole, silently");
        e2e::check(fileText(target) == batch, "%s: the file holds the whole batch %s: %s", what,
                   quoted(batch).c_str(), quoted(fileText(target)).c_str());
        e2e::check(windowsOwnedByDialog() == 0, "%s: a save that worked shows no message", what);
    }
    e2e::check(e2e::folderEntries(folder) == before, "%s: no temporary file is left", what);
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A folder where no new file can be made: the old contents cannot be kept
// beside the file, so they are kept in the temporary folder while the file
// is written in place. The save works, and neither folder keeps anything.
void checkFullFolder(const char* target) {
    const char* what = "Save into a folder with no room for a new file";
    e2e::step("%s", what);
    std::string oldBytes;
    e2e::check(e2e::readFile(target, oldBytes) && oldBytes == OLD_BYTES, "%s: %s holds the old batch", what,
               target);
    const std::string path = target;
    const std::string folder = path.substr(0, path.rfind('\\'));
    char temporary[MAX_PATH] = "";
    const DWORD length = GetTempPathA(sizeof temporary, temporary);
    const std::string temporaryFolder(temporary, length > 0 && length < sizeof temporary ? length - 1 : 0);
    e2e::check(!temporaryFolder.empty(), "%s: the temporary folder is known", what);
    const std::vector<std::string> before = e2e::folderEntries(folder);
    const std::vector<std::string> temporaryBefore = e2e::folderEntries(temporaryFolder);
    saveAndCheck(path, generate(), what);
    e2e::check(e2e::folderEntries(folder) == before, "%s: nothing new is left in %s", what, folder.c_str());
    e2e::check(e2e::folderEntries(temporaryFolder) == temporaryBefore, "%s: nothing is left in %s", what,
               temporaryFolder.c_str());
}

// The file named is the file written: a name typed outside the ANSI code
// page gets the batch, and the look-alike that the ANSI forms would make of
// it is left alone; saving over it asks first, and a failure names it as
// typed. From Linux, the typed name is a UTF-8 file name.
void checkNamesOutsideAnsi() {
    const std::string folder = e2e::makeFolder(workFolder, "names");
    const std::pair<std::string, std::string> names[] = {
        {"\u03A9mega.txt", "Omega.txt"},
        {"\uFF21lpha.txt", "Alpha.txt"},
        {"\u0141odz.txt", "Lodz.txt"},
    };
    for (const auto& name : names) e2e::writeFile(pathIn(folder, name.second), OLD_BYTES);
    for (bool existing : {false, true}) {
        for (const auto& name : names) {
            const std::string what = "Save as " + name.first + (existing ? ", over it" : "");
            const std::string typed = pathIn(folder, name.first);
            saveAndCheck(typed, generate(), what.c_str());
            e2e::check(fileText(pathIn(folder, name.second)) == OLD_BYTES, "%s: %s is left alone: %s", what.c_str(),
                       name.second.c_str(), quoted(fileText(pathIn(folder, name.second))).c_str());
        }
    }
    const char* what = "Save over a file named outside the ANSI code page, held without sharing";
    const std::string target = pathIn(folder, names[0].first);
    e2e::writeFile(target, OLD_BYTES);
    HANDLE holder = CreateFileW(e2e::wide(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    e2e::check(holder != INVALID_HANDLE_VALUE, "%s: the driver holds the file", what);
    checkFailedSave(target, {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED, ERROR_LOCK_VIOLATION}, what,
                    [&] { CloseHandle(holder); });
}

void checkSaving() {
    const std::string folder = e2e::makeFolder(workFolder, "saved");
    checkSaveBeforeGenerate(folder);
    e2e::step("a batch of two passwords of 8 to save");
    choose(IDC_QUANTITY_2);
    choose(IDC_LENGTH_8);
    const std::string batch = generate();
    checkCancel(folder, pathIn(folder, "before-generate.txt"));
    checkDefaultExtension(folder, batch);
    checkSaveIgnoresEdits(folder, batch);
    checkGenerateWhileDialogOpen(folder, batch);
    checkLargestBatch(folder);
    checkReplaceOffered(pathIn(folder, "forty.txt"));

    checkHeldTarget();
    checkReadOnlyTarget();
    checkNamesOutsideAnsi();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        e2e::note("usage: save_driver OSTREVIN.exe WORK-FOLDER [FILE-IN-A-FULL-FOLDER]");
        return 2;
    }
    workFolder = argv[2];
    if (!e2e::start(argv[1], program)) {
        e2e::check(false, "the main dialog appears");
        e2e::stop(program);
        return e2e::finish();
    }
    passwordBox = GetDlgItem(program.dialog, IDC_PASSWORDS);
    toolbar = GetDlgItem(program.dialog, IDC_TOOLBAR);
    e2e::check(passwordBox != nullptr && toolbar != nullptr, "the dialog has its password box and toolbar");

    if (argc > 3) {
        checkFullFolder(argv[3]);
    } else {
        // Saving first: the first Save must come before any Generate.
        checkSaving();
        checkTextCommands();
    }

    e2e::close(program);
    return e2e::finish();
}

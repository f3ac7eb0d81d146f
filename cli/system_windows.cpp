// Windows: a file is opened by its UTF-16 name, so the file named is the
// file read; Ctrl-C and Ctrl-Break come to a console control handler; the C
// runtime calls a pipe whose reader has gone an invalid argument, so the
// system's own error tells it apart.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "system.h"
#include "wide_text.h"

namespace ostrevin {

namespace {

std::atomic<bool> interruptSeen{false};

BOOL WINAPI noteInterrupt(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    // The second one is the system's to handle: it ends the process.
    return interruptSeen.exchange(true) ? FALSE : TRUE;
}

}  // namespace

bool isTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }

std::FILE* openInput(const std::string& name) {
    if (name == "-") {
        _setmode(_fileno(stdin), _O_BINARY);
        return stdin;
    }
    return _wfopen(wideOf(name).c_str(), L"rb");
}

std::string writeFailure(int error) { return error != 0 ? std::strerror(error) : ""; }

bool readerGone(int) {
    // The runtime keeps the system's error of its last failed call.
    const unsigned long system = _doserrno;
    return system == ERROR_BROKEN_PIPE || system == ERROR_NO_DATA || system == ERROR_PIPE_NOT_CONNECTED;
}

InterruptCatch::InterruptCatch() {
    interruptSeen = false;
    SetConsoleCtrlHandler(noteInterrupt, TRUE);
}

InterruptCatch::~InterruptCatch() { SetConsoleCtrlHandler(noteInterrupt, FALSE); }

bool InterruptCatch::interrupted() { return interruptSeen; }

}  // namespace ostrevin

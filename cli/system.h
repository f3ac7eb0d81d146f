// What ostrevin-cli asks of the system it runs on, one file for each.
#pragma once

#include <cstdio>
#include <string>

namespace ostrevin {

// Whether a stream goes to a terminal, where a progress line can be redrawn.
bool isTerminal(std::FILE* stream);

// The file --audit names, `name` as the command line gave it (on Windows,
// UTF-8 made from the UTF-16 argument, and opened by that wide name); "-" is
// standard input, read as bytes. Null when it cannot be opened, with errno
// set.
std::FILE* openInput(const std::string& name);

// Why a write failed, from the errno it left (0 when there is none), in the
// system's words.
std::string writeFailure(int error);

// Whether the write that just failed, leaving `error` in errno, went to a
// pipe whose reader has gone: a reader that stopped early, as `head` does,
// which is no error to report.
bool readerGone(int error);

// While one lives, Ctrl-C (an interrupt, or the console's Ctrl-C or
// Ctrl-Break on Windows) does not end the process but is noted, so that a
// search can end with the lines it found and a summary. A second Ctrl-C ends
// the process as usual.
class InterruptCatch {
public:
    InterruptCatch();
    ~InterruptCatch();
    InterruptCatch(const InterruptCatch&) = delete;
    InterruptCatch& operator=(const InterruptCatch&) = delete;

    static bool interrupted();
};

}  // namespace ostrevin

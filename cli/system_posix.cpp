// POSIX: a file's name is the argument's bytes, and Ctrl-C is SIGINT.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "system.h"

namespace ostrevin {

namespace {

std::atomic<bool> interruptSeen{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

struct sigaction previous;

extern "C" void noteInterrupt(int) { interruptSeen = true; }

}  // namespace

bool isTerminal(std::FILE* stream) { return isatty(fileno(stream)) != 0; }

std::FILE* openInput(const std::string& name) {
    if (name == "-") return stdin;
    return std::fopen(name.c_str(), "rb");
}

std::string writeFailure(int error) { return error != 0 ? std::strerror(error) : ""; }

// SIGPIPE is ignored while the tool runs, so the write fails with EPIPE.
bool readerGone(int error) { return error == EPIPE; }

// An interrupt ignored from the start (as a shell does for a background
// job) stays ignored.
InterruptCatch::InterruptCatch() {
    interruptSeen = false;
    sigaction(SIGINT, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    // A second Ctrl-C ends the process. A write the interrupt comes into,
    // held up by a slow reader, goes on: the interrupt is no failed output.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

InterruptCatch::~InterruptCatch() { sigaction(SIGINT, &previous, nullptr); }

bool InterruptCatch::interrupted() { return interruptSeen; }

}  // namespace ostrevin

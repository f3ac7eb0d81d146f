// ostrevin-cli's entry on POSIX systems: a reader that has gone ends the
// tool as it ends the standard tools, by SIGPIPE.
#include <signal.h>

#include <cstdio>

#include "cli.h"
#include "tick_count.h"

namespace {

// Ends the process by SIGPIPE, so that a shell (and `set -o pipefail`) sees
// what it sees of any tool whose reader went away.
int endByBrokenPipe(int status) {
    std::fflush(stderr);
    signal(SIGPIPE, SIG_DFL);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipe, nullptr);
    raise(SIGPIPE);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Ignored while the tool runs, a reader that has gone shows as a failed
    // write, which the tool tells from a full disk and ends on quietly.
    signal(SIGPIPE, SIG_IGN);
    const int ran = ostrevin::runCli(argc, argv, millisecondsSinceStart, stdout, stderr);
    const int status = ostrevin::closeOutput(ran, stdout, stderr);
    return status == ostrevin::CLI_READER_GONE ? endByBrokenPipe(status) : status;
}

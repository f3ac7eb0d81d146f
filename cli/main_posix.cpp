#include <signal.h>

#include <cstdio>

#include "cli.h"
#include "tick_count.h"

int main(int argc, char** argv) {
    // A reader that has gone away is a failed write to report, not a reason
    // to die without a word.
    signal(SIGPIPE, SIG_IGN);
    const int status = ostrevin::runCli(argc, argv, millisecondsSinceStart, stdout, stderr);
    return ostrevin::closeOutput(status, stdout, stderr);
}

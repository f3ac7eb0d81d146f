// Starts the program, checks its dialog appeared, and closes it.
#include "driver.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    e2e::Program program;
    const bool started = e2e::start(argv[1], program);
    e2e::check(started, "the dialog appears");
    if (started) e2e::close(program);
    e2e::stop(program);
    return e2e::finish();
}

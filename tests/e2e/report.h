// Checks and notes of a driver: each failed check prints one line and the run
// goes on; `finish` prints the tally and gives the driver's exit code.
#pragma once

namespace e2e {

// Names what the driver is doing now, for the message that ends a run (see
// `fatal`); a driver sets it before each part that talks to the program.
void step(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* currentStep();

void check(bool ok, const char* format, ...) __attribute__((format(printf, 2, 3)));
void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints the tally; returns the driver's exit code (0 when all passed).
int finish();

// A failure after which nothing more can be learnt, such as a program that
// no longer answers: prints it with the current step, ends the programs this
// driver started, prints the tally and exits with code 1.
[[noreturn]] void fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace e2e

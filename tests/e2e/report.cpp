/*
 * Keeps the tally and the current step in file-wide variables and prints each line with a flush,
 * so that it is not lost if the run is cut short. check and note return to the caller, while fatal
 * counts itself as a failed check, ends the started programs, prints the tally and leaves the
 * process.
 */
#include "report.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "program.h"

namespace e2e {

namespace {

int checks = 0;
int failures = 0;
std::string stepName = "start-up";

void printLine(const char* prefix, const char* format, std::va_list args) {
    std::fputs(prefix, stdout);
    std::vprintf(format, args);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

}  // namespace

void step(const char* format, ...) {
    char text[256];
    std::va_list args;
    va_start(args, format);
    // A longer step name is cut to 255 characters.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    stepName = text;
}

const char* currentStep() { return stepName.c_str(); }

void check(bool ok, const char* format, ...) {
    ++checks;
    if (ok) return;
    ++failures;
    std::va_list args;
    va_start(args, format);
    printLine("FAIL: ", format, args);
    va_end(args);
}

void note(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    printLine("", format, args);
    va_end(args);
}

int finish() {
    std::printf("%d checks, %d failed\n", checks, failures);
    std::fflush(stdout);
    // A run that made no checks at all gives 1, not success.
    return failures == 0 && checks > 0 ? 0 : 1;
}

void fatal(const char* format, ...) {
    ++checks;
    ++failures;
    std::printf("FAIL: step \"%s\": ", stepName.c_str());
    std::va_list args;
    va_start(args, format);
    printLine("", format, args);
    va_end(args);
    note("the run stops here");
    endAllPrograms();
    finish();
    ExitProcess(1);
}

}  // namespace e2e

/*
 * Launches the program under test, finds its main dialog and ends the process again, with
 * `started` holding the handles that still have to be ended. start lists the process before it
 * looks for the dialog, so one whose dialog never shows can still be ended by stop or
 * endAllPrograms. stop leaves an empty Program behind, so a second call on it does nothing.
 */
#include "program.h"

#include <algorithm>
#include <string>
#include <vector>

#include "find.h"
#include "product.h"
#include "report.h"
#include "send.h"

namespace e2e {

namespace {

// The processes started and not yet stopped, for a run that ends early.
std::vector<HANDLE> started;

void forget(HANDLE process) {
    started.erase(std::remove(started.begin(), started.end(), process), started.end());
}

void terminate(HANDLE process) {
    // A wait of 0 ms only asks whether the process has ended. TerminateProcess merely begins the
    // ending, hence the second wait.
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process, 99);
        WaitForSingleObject(process, 5000);
    }
}

}  // namespace

bool start(const char* exePath, Program& program, DWORD timeoutMs) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as the first argument. The parameter is not
    // const, so a string of our own is passed.
    std::string commandLine = std::string("\"") + exePath + "\"";
    if (!CreateProcessA(exePath, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &program.process)) {
        note("cannot start %s (error %lu)", exePath, GetLastError());
        return false;
    }
    started.push_back(program.process.hProcess);
    program.dialog = findWindow(program.process.dwProcessId, "#32770", PRODUCT_NAME, timeoutMs);
    if (program.dialog == nullptr) note("the main dialog did not appear");
    return program.dialog != nullptr;
}

bool running(const Program& program) {
    return program.process.hProcess != nullptr &&
           WaitForSingleObject(program.process.hProcess, 0) == WAIT_TIMEOUT && IsWindow(program.dialog);
}

DWORD waitForExit(Program& program, DWORD timeoutMs) {
    DWORD code = STILL_ACTIVE;
    if (WaitForSingleObject(program.process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
        GetExitCodeProcess(program.process.hProcess, &code);
    }
    return code;
}

void stop(Program& program) {
    if (program.process.hProcess == nullptr) return;
    terminate(program.process.hProcess);
    // Taken off the list before the handle is closed, so that endAllPrograms never meets a closed
    // handle.
    forget(program.process.hProcess);
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
    program = Program();
}

void checkExit(Program& program, const char* how) {
    const DWORD code = waitForExit(program);
    if (code == STILL_ACTIVE) {
        check(false, "the program ends after %s (still running after 10 s)", how);
    } else {
        check(code == 0, "the program ends with exit code 0 after %s, not %lu", how, code);
    }
    stop(program);
}

void close(Program& program) {
    step("closing");
    post(program.dialog, WM_CLOSE);
    checkExit(program, "WM_CLOSE");
}

void endAllPrograms() {
    for (HANDLE process : started) terminate(process);
    started.clear();
}

}  // namespace e2e

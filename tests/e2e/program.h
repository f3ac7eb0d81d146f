// Starting and ending the program under test.
#pragma once

#include <windows.h>

namespace e2e {

struct Program {
    PROCESS_INFORMATION process = {};
    HWND dialog = nullptr;
};

// Starts the program and waits for its visible main dialog.
bool start(const char* exePath, Program& program, DWORD timeoutMs = 30000);
// Whether the process still runs and its main dialog still exists.
bool running(const Program& program);
// Waits for the process to end; returns its exit code, or STILL_ACTIVE.
DWORD waitForExit(Program& program, DWORD timeoutMs = 10000);
// Ends the program if it still runs, and closes its handles.
void stop(Program& program);
// Checks that the program ends, with exit code 0, after `how`; then stops it.
void checkExit(Program& program, const char* how);
// Closes the main dialog as its close box would, and checks the exit.
void close(Program& program);
// Ends every program this driver started that still runs (see `fatal`).
void endAllPrograms();

}  // namespace e2e

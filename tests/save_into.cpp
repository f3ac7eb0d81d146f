// Saves a text into a file as the program's Save does, for the tests that
// make and check their files from outside Windows (links, permission bits,
// drive letters, full disks):
//   save_into TARGET TEXT [TEMPORARY-FOLDER]
// Exit status 0 when saved; 1 when not, with the report on standard output;
// 2 for a wrong call. TEMPORARY-FOLDER stands for the user's temporary folder.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "save_file.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: save_into TARGET TEXT [TEMPORARY-FOLDER]\n");
        return 2;
    }
    if (argc == 4 && (!SetEnvironmentVariableA("TMP", argv[3]) || !SetEnvironmentVariableA("TEMP", argv[3]))) {
        std::fprintf(stderr, "save_into: cannot set the temporary folder\n");
        return 2;
    }
    ostrevin::KeptCopy kept;
    const DWORD error =
        ostrevin::saveFile(argv[1], argv[2], static_cast<DWORD>(std::strlen(argv[2])), kept);
    if (error == ERROR_SUCCESS) return 0;
    char report[1024];
    ostrevin::describeWriteFailure(argv[1], error, kept, report, sizeof report);
    std::printf("%s\n", report);
    return 1;
}

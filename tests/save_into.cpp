// Saves a text into a file as the program's Save does, for the tests that
// make and check their files from outside Windows (links, permission bits,
// devices, names outside the ANSI code page, full disks):
//   save_into [--fail STEP,...] TARGET TEXT [TEMPORARY-FOLDER]
// The arguments are read as typed (UTF-16), so a name is never narrowed to a
// look-alike. --fail makes those steps of the save fail (write, flush, cut,
// put-back), as the tests of save_file do. Exit status 0 when saved; 1 when
// not, with the report on standard output in UTF-8; 2 for a wrong call.
// TEMPORARY-FOLDER stands for the user's temporary folder.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "save_file.h"

namespace {

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

bool readSteps(std::wstring list, unsigned& steps) {
    const struct {
        const wchar_t* name;
        unsigned step;
    } names[] = {{L"write", ostrevin::SAVE_WRITE},
                 {L"flush", ostrevin::SAVE_FLUSH},
                 {L"cut", ostrevin::SAVE_CUT},
                 {L"put-back", ostrevin::SAVE_PUT_BACK}};
    list += L",";
    for (std::size_t start = 0, comma; (comma = list.find(L',', start)) != std::wstring::npos; start = comma + 1) {
        const std::wstring name = list.substr(start, comma - start);
        bool known = false;
        for (const auto& step : names) {
            if (name == step.name) {
                steps |= step.step;
                known = true;
            }
        }
        if (!known) return false;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    ostrevin::SaveTrial trial;
    const bool failing = argc > 2 && std::wcscmp(argv[1], L"--fail") == 0;
    const int first = failing ? 3 : 1;
    if ((failing && !readSteps(argv[2], trial.failing)) || argc - first < 2 || argc - first > 3) {
        std::fprintf(stderr, "usage: save_into [--fail write,flush,cut,put-back] TARGET TEXT [TEMPORARY-FOLDER]\n");
        return 2;
    }
    const wchar_t* target = argv[first];
    if (argc - first == 3 &&
        (!SetEnvironmentVariableW(L"TMP", argv[first + 2]) || !SetEnvironmentVariableW(L"TEMP", argv[first + 2]))) {
        std::fprintf(stderr, "save_into: cannot set the temporary folder\n");
        return 2;
    }
    const std::string text = utf8(argv[first + 1]);
    ostrevin::KeptCopy kept;
    const DWORD error = ostrevin::saveFile(target, text.data(), static_cast<DWORD>(text.size()), kept, trial);
    if (error == ERROR_SUCCESS) return 0;
    wchar_t report[1024];
    ostrevin::describeWriteFailure(target, error, kept, report, 1024);
    _setmode(_fileno(stdout), _O_BINARY);  // the lines end as on Linux
    std::printf("%s\n", utf8(report).c_str());
    return 1;
}

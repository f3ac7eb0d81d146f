// Poses the dialog for a screenshot: starts the program, chooses settings,
// generates a batch, then writes the X display and the dialog's place on it
// to <exchange>\pose.txt and holds the pose until <exchange>\done appears.
// script/screenshot takes the picture in between.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::printf("usage: screenshot_driver Ostrevin.exe WORK EXCHANGE\n");
        return 2;
    }
    const std::string exchange = argv[3];
    e2e::Program program;
    if (!e2e::start(argv[1], program)) return 1;
    const int choices[] = {110, 112, 117, 128, 144};  // Advanced, all keys, case, 12, 10
    for (int id : choices) e2e::click(GetDlgItem(program.dialog, id));
    e2e::click(GetDlgItem(program.dialog, 101));

    RECT place;
    GetWindowRect(program.dialog, &place);
    const char* display = std::getenv("DISPLAY");
    if (FILE* pose = std::fopen((exchange + "\\pose.txt").c_str(), "w")) {
        std::fprintf(pose, "%s %ld %ld %ld %ld\n", display != nullptr ? display : ":0",
                     place.right - place.left, place.bottom - place.top, place.left, place.top);
        std::fclose(pose);
    }
    const std::string done = exchange + "\\done";
    const bool taken = e2e::waitUntil(
        [&] { return GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 60000);
    PostMessageA(program.dialog, WM_CLOSE, 0, 0);
    e2e::waitForExit(program);
    e2e::stop(program);
    return taken ? 0 : 1;
}

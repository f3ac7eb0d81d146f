// Poses the dialog for a picture: starts the program, chooses settings,
// presses "GENERATE PASSWORD", then writes the batch it shows to
// <exchange>\batch.txt (one password a line) and the X display and the
// dialog's place on it to <exchange>\pose.txt, and holds the pose until
// <exchange>\done appears. script/screenshot takes the picture in between.
//   screenshot_driver Ostrevin.exe WORK EXCHANGE [showcase|start]
// "showcase" (the default) chooses the settings of the README's picture;
// "start" keeps those the program starts with.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "driver.h"
#include "resource.h"

namespace {

// Advanced, all keys, case-sensitive, ten passwords of twelve.
const int SHOWCASE[] = {IDC_ADVANCED, IDC_ALL_KEYBOARD, IDC_CASE_SENSITIVE, IDC_LENGTH_12, IDC_QUANTITY_10};

// The box shows each password followed by six spaces.
std::string oneALine(const std::string& batch) {
    const std::string gap = "      ";
    std::string lines;
    for (size_t start = 0; start < batch.size();) {
        const size_t end = batch.find(gap, start);
        lines += batch.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos) break;
        start = end + gap.size();
    }
    return lines;
}

bool writeText(const std::string& path, const std::string& text) {
    // Binary, so that the lines end in a bare line feed for the shell.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 ||
        (argc > 4 && std::strcmp(argv[4], "showcase") != 0 && std::strcmp(argv[4], "start") != 0)) {
        std::printf("usage: screenshot_driver Ostrevin.exe WORK EXCHANGE [showcase|start]\n");
        return 2;
    }
    const std::string exchange = argv[3];
    const bool showcase = argc < 5 || std::strcmp(argv[4], "showcase") == 0;
    e2e::Program program;
    if (!e2e::start(argv[1], program)) {
        e2e::check(false, "the main dialog appears");
        e2e::stop(program);
        return e2e::finish();
    }
    e2e::step("posing");
    if (showcase) {
        for (int id : SHOWCASE) e2e::click(GetDlgItem(program.dialog, id));
    }
    e2e::click(GetDlgItem(program.dialog, IDC_GENERATE));
    const std::string batch = e2e::textOf(GetDlgItem(program.dialog, IDC_PASSWORDS));
    e2e::check(!batch.empty(), "GENERATE PASSWORD fills the password box");
    e2e::check(e2e::waitUntilDrawn(program.dialog), "the dialog is drawn within 5 s");

    RECT place;
    GetWindowRect(program.dialog, &place);
    const char* display = std::getenv("DISPLAY");
    char pose[128];
    std::snprintf(pose, sizeof pose, "%s %ld %ld %ld %ld\n", display != nullptr ? display : ":0",
                  place.right - place.left, place.bottom - place.top, place.left, place.top);
    // The batch first: the pose says that all is ready.
    e2e::check(
        writeText(exchange + "\\batch.txt", oneALine(batch)) && writeText(exchange + "\\pose.txt", pose),
        "the batch and the pose are written to %s", exchange.c_str());

    e2e::step("waiting for the picture");
    const std::string done = exchange + "\\done";
    e2e::check(e2e::waitUntil([&] { return e2e::exists(done); }, 60000),
               "the picture is taken within a minute");
    e2e::close(program);
    return e2e::finish();
}

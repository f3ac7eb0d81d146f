// Starts the program as shipped, presses "GENERATE PASSWORD" and checks that
// a batch of the start settings appears (one password of four lower-case
// letters or digits and six spaces), then closes it.
#include <string>

#include "driver.h"
#include "resource.h"

namespace {

bool isStartBatch(const std::string& text) {
    if (text.size() != 10 || text.compare(4, 6, "      ") != 0) return false;
    for (int i = 0; i < 4; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    e2e::Program program;
    if (!e2e::start(argv[1], program)) {
        e2e::check(false, "the dialog appears");
        return e2e::finish();
    }
    e2e::click(GetDlgItem(program.dialog, IDC_GENERATE));
    const std::string batch = e2e::textOf(GetDlgItem(program.dialog, IDC_PASSWORDS));
    e2e::check(isStartBatch(batch), "a password of the start settings appears, not \"%s\"", batch.c_str());
    PostMessageA(program.dialog, WM_CLOSE, 0, 0);
    e2e::check(e2e::waitForExit(program) == 0, "exit code 0 after close");
    e2e::stop(program);
    return e2e::finish();
}

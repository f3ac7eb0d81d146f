#include <cstdio>

#include "cli.h"
#include "tick_count.h"

int main(int argc, char** argv) {
    return ostrevin::runCli(argc, argv, millisecondsSinceStart, stdout, stderr);
}

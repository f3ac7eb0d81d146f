// ostrevin-cli run in-process on words, as the search's tests run it: its
// status and the text of its two streams, and the text cut into lines,
// fields and words.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli.h"

namespace ostrevin {

struct ToolResult {
    int status;
    std::string out, err;
};

inline std::string contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

inline std::uint32_t noTick() {
    ADD_FAILURE() << "a search or a window of ticks asked for the system's tick";
    return 0;
}

inline ToolResult runTool(const std::vector<std::string>& words) {
    std::vector<const char*> args{"ostrevin-cli"};
    for (const std::string& w : words) args.push_back(w.c_str());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = runCli(static_cast<int>(args.size()), args.data(), noTick, out, err);
    return {status, contents(out), contents(err)};
}

inline std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, at);) parts.push_back(part);
    return parts;
}

inline std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

}  // namespace ostrevin

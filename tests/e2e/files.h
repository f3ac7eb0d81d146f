// Whole files, and the names in a folder, for checking what the program
// wrote. Paths and names are UTF-8 and reach the system through its wide
// calls, so that a name outside the ANSI code page stays the name it is. Read
// a file only once the program is done with it: while the reader holds it
// open, the system may refuse to replace it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

// UTF-8 to UTF-16 and back.
std::wstring wide(const std::string& utf8);
std::string utf8(const std::wstring& wide);

bool readFile(const std::string& path, std::string& bytes);
// The bytes of a file, or a text saying it cannot be read and why, which no
// expected content equals.
std::string fileText(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);
bool exists(const std::string& path);
// `folder`\`name`.
std::string pathIn(const std::string& folder, const std::string& name);
// Makes `folder`\`name` (it may exist already) and returns its path.
std::string makeFolder(const std::string& folder, const std::string& name);
// The names in a folder, sorted, without "." and "..".
std::vector<std::string> folderEntries(const std::string& folder);
// The system's words for an error code, without the closing line break.
std::string systemWords(DWORD error);

}  // namespace e2e

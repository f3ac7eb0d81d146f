/*
 * Reads and writes whole files, lists folders and words system errors. Each path passes through
 * wide before it reaches the system, and found names come back through utf8, so callers deal in
 * UTF-8 alone. Nothing is kept between calls, and each handle is closed before its function
 * returns.
 */
#include "files.h"

#include <algorithm>

namespace e2e {

std::wstring wide(const std::string& utf8) {
    // The first call only measures. With an explicit length no terminating null is counted: "é" is
    // 2 bytes in UTF-8 and gives size 1.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(size, L'\0');
    // Skipped for size 0, so an empty string simply gives an empty one.
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], size);
    return text;
}

std::string utf8(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string text(size, '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], size, nullptr,
                            nullptr);
    }
    return text;
}

bool readFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Sharing all, so that the reader gets in the way of no other program.
    const DWORD everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, everyone, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    char chunk[4096];
    DWORD got = 0;
    bool ok = true;
    // Ends on a successful read of 0 bytes or on an error, and only the error makes the result
    // false.
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != FALSE) && got > 0) {
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    return ok;
}

std::string fileText(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) return "(cannot be read: error " + std::to_string(GetLastError()) + ")";
    return bytes;
}

// Replaces an existing file. The share mode of 0 keeps others from opening it until it is closed.
bool writeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    // Closing comes first, so it happens whether or not the write succeeded.
    return CloseHandle(file) && ok;
}

// True for a folder as well as for a file.
bool exists(const std::string& path) { return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string pathIn(const std::string& folder, const std::string& name) { return folder + "\\" + name; }

std::string makeFolder(const std::string& folder, const std::string& name) {
    const std::string path = pathIn(folder, name);
    CreateDirectoryW(wide(path).c_str(), nullptr);
    return path;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(wide(pathIn(folder, "*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = utf8(entry.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    // The system promises no order of names, so sorting gives a list that can be compared. The
    // order is by UTF-8 bytes: "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::string systemWords(DWORD error) {
    char words[512] = "";
    // Inserts such as %1 are left in the text, as no arguments are given. An unknown code gives
    // length 0 and an empty string.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                  0, words, sizeof words, nullptr);
    while (length > 0 && (words[length - 1] == '\r' || words[length - 1] == '\n')) words[--length] = '\0';
    return words;
}

}  // namespace e2e

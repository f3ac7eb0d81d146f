// Reads a program file's version information as Windows shows it in the
// file's properties and checks every field: the project's version, its
// product and copyright holder, the license's copyright line and the file's
// own name.
//   version_check PROGRAM.exe FILE-NAME
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "product.h"
#include "version.h"

namespace {

// Counted rather than returned at once, so that one run reports every wrong field; main turns it
// into the exit code.
int failed = 0;

// The detail is printed after a colon only when there is one. Nothing is printed for a check that
// holds.
void check(bool ok, const char* what, const std::string& detail = "") {
    if (ok) return;
    std::fprintf(stderr, "version: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    ++failed;
}

}  // namespace

// Exit code 2 means wrong arguments, 1 a failed check or unreadable information, 0 that all fields
// match.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: version_check PROGRAM.exe FILE-NAME\n");
        return 2;
    }
    const char* program = argv[1];
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program, &ignored);
    if (size == 0) {
        std::fprintf(stderr, "version: %s has no version information\n", program);
        return 1;
    }
    // The queries below return pointers into this buffer, so it must outlive their use and must
    // not be resized.
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(program, 0, size, data.data())) {
        std::fprintf(stderr, "version: the version information of %s cannot be read\n", program);
        return 1;
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const bool hasFixed = VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) &&
                          length >= sizeof *fixed && fixed->dwSignature == VS_FFI_SIGNATURE;
    check(hasFixed, "the version information has no fixed part");
    if (hasFixed) {
        char seen[64];
        std::snprintf(seen, sizeof seen, "%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS),
                      LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                      LOWORD(fixed->dwFileVersionLS));
        // MAKELONG takes the low word first, so the major number lands in the high word: version
        // 1.2 would be 0x00010002. The last two numbers must be 0, and the product version must
        // equal the file version.
        const bool same = fixed->dwFileVersionMS == MAKELONG(VERSION_MINOR, VERSION_MAJOR) &&
                          fixed->dwFileVersionLS == 0 &&
                          fixed->dwProductVersionMS == fixed->dwFileVersionMS &&
                          fixed->dwProductVersionLS == 0;
        check(same, "the fixed file and product versions are not " VERSION_TEXT ".0.0", seen);
    }

    WORD* translation = nullptr;
    const bool translated = VerQueryValueA(data.data(), "\\VarFileInfo\\Translation",
                                           reinterpret_cast<void**>(&translation), &length) &&
                            length >= 2 * sizeof(WORD);
    check(translated, "the version information names no language");
    // Without a language and code page no string path can be built, so the field checks are
    // skipped.
    if (!translated) return 1;
    char block[64];
    // The strings are filed under language and code page in hexadecimal, four digits each: 0x0409
    // and 0x04B0 give \StringFileInfo\040904b0\. Only the first pair listed is looked at.
    std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);

    struct Field {
        const char* name;
        std::string value;  // empty: any text but an empty one
    };
    const Field fields[] = {
        {"CompanyName", COPYRIGHT_HOLDER},
        {"LegalCopyright", COPYRIGHT_LINE},
        {"ProductName", PRODUCT_NAME},
        {"FileVersion", VERSION_TEXT},
        {"ProductVersion", VERSION_TEXT},
        {"OriginalFilename", argv[2]},
        {"InternalName", ""},
        {"FileDescription", ""},
    };
    for (const Field& field : fields) {
        // Reset for each field, so a failed query cannot show the text of the field before.
        char* value = nullptr;
        const std::string path = std::string(block) + field.name;
        // A missing field reads as empty text, which fails both the comparison with a non-empty
        // value and the check for presence.
        const std::string text =
            VerQueryValueA(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value
                ? std::string(value)
                : std::string();
        if (!field.value.empty()) {
            check(text == field.value, field.name, "\"" + text + "\", expected \"" + field.value + "\"");
        } else {
            check(!text.empty(), field.name, "missing");
        }
    }
    if (failed == 0) std::printf("version: %s: %s, %s\n", argv[2], VERSION_TEXT, COPYRIGHT_LINE);
    return failed == 0 ? 0 : 1;
}

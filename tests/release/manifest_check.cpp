// Reads the application manifest from a program's resources, where Windows
// looks for it at start, and compares it byte for byte with the file it was
// built from. A second manifest (one a toolchain links in by default, say)
// would make the one Windows uses a matter of chance, so there must be one.
//   manifest_check PROGRAM.exe MANIFEST
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK countManifest(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

bool readFile(const char* path, std::string& bytes) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: manifest_check PROGRAM.exe MANIFEST\n");
        return 2;
    }
    std::string expected;
    if (!readFile(argv[2], expected)) {
        std::fprintf(stderr, "manifest: cannot read %s\n", argv[2]);
        return 1;
    }
    HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (program == nullptr) {
        std::fprintf(stderr, "manifest: cannot load %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    int failed = 0;
    int manifests = 0;
    EnumResourceNamesA(program, RT_MANIFEST, countManifest, reinterpret_cast<LONG_PTR>(&manifests));
    if (manifests != 1) {
        std::fprintf(stderr, "manifest: %s has %d manifests, not 1\n", argv[1], manifests);
        ++failed;
    }
    HRSRC found = FindResourceA(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    const void* data = found != nullptr ? LockResource(LoadResource(program, found)) : nullptr;
    if (data == nullptr) {
        std::fprintf(stderr, "manifest: %s has no manifest with id 1\n", argv[1]);
        ++failed;
    } else {
        const std::string actual(static_cast<const char*>(data), SizeofResource(program, found));
        if (actual != expected) {
            std::fprintf(stderr, "manifest: the manifest in %s (%u bytes) differs from %s (%u bytes)\n",
                         argv[1], static_cast<unsigned>(actual.size()), argv[2],
                         static_cast<unsigned>(expected.size()));
            ++failed;
        }
    }
    FreeLibrary(program);
    if (failed == 0) std::printf("manifest: id 1, %u bytes, as written\n", static_cast<unsigned>(expected.size()));
    return failed == 0 ? 0 : 1;
}

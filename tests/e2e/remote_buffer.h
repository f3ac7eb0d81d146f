// Memory in the program's process, for messages that take a pointer: a
// pointer into the driver's own memory would make the program write into
// its own memory at that address.
#pragma once

#include <windows.h>

namespace e2e {

class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, SIZE_T size);
    ~RemoteBuffer();
    // One owner only: a copy would free the program's memory twice.
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    void* address() const { return remote; }
    LPARAM parameter() const { return reinterpret_cast<LPARAM>(remote); }
    bool read(void* into, SIZE_T size) const;
    bool write(const void* from, SIZE_T size) const;

private:
    HANDLE process;
    void* remote;
};

}  // namespace e2e

/*
 * Allocates a block in another process, copies data in and out of it and releases it on
 * destruction. If the allocation fails, `remote` stays null and both copies return false; a copy
 * that moves fewer bytes than asked for also counts as failed.
 */
#include "remote_buffer.h"

namespace e2e {

RemoteBuffer::RemoteBuffer(HANDLE process, SIZE_T size)
    : process(process),
      remote(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
    if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
}

bool RemoteBuffer::read(void* into, SIZE_T size) const {
    SIZE_T done = 0;
    return remote != nullptr && ReadProcessMemory(process, remote, into, size, &done) && done == size;
}

bool RemoteBuffer::write(const void* from, SIZE_T size) const {
    SIZE_T done = 0;
    return remote != nullptr && WriteProcessMemory(process, remote, from, size, &done) && done == size;
}

}  // namespace e2e

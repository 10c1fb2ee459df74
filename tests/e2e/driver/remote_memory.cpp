/*
 * Keeps a process handle and a block allocated through it for the object's life. If either step of
 * the constructor fails, the address stays null and Read and Write return false.
 */
#include "tests/e2e/driver/remote_memory.h"

#include <vector>

namespace e2e {

RemoteMemory::RemoteMemory(DWORD processId, SIZE_T bytes)
    : process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId)) {
    if (process) address = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteMemory::~RemoteMemory() {
    // Freeing needs the process handle, so it comes before the close. MEM_RELEASE requires a size
    // of 0.
    if (address) VirtualFreeEx(process, address, 0, MEM_RELEASE);
    if (process) CloseHandle(process);
}

bool RemoteMemory::Write(SIZE_T offset, const void* data, SIZE_T bytes) const {
    SIZE_T written = 0;
    return address && WriteProcessMemory(process, At(offset), data, bytes, &written) && written == bytes;
}

bool RemoteMemory::Read(SIZE_T offset, void* data, SIZE_T bytes) const {
    SIZE_T read = 0;
    return address && ReadProcessMemory(process, At(offset), data, bytes, &read) && read == bytes;
}

std::string RemoteMemory::ReadText(SIZE_T offset, SIZE_T bytes) const {
    // The extra zero byte ends the text even when the block holds no NUL. Returning the pointer
    // cuts at the first NUL, so the bytes after it are dropped.
    std::vector<char> text(bytes + 1, '\0');
    if (!Read(offset, text.data(), bytes)) return {};
    return text.data();
}

}  // namespace e2e

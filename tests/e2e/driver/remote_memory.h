#pragma once
// A block of memory inside another process, for the control messages that carry pointers and that
// the system does not copy between processes (tab items, for one).
#include <windows.h>

#include <string>

namespace e2e {

class RemoteMemory {
public:
    RemoteMemory(DWORD processId, SIZE_T bytes);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    bool Valid() const { return address != nullptr; }
    // The block's address as the other process sees it, `offset` bytes in.
    void* At(SIZE_T offset) const { return static_cast<char*>(address) + offset; }
    bool Write(SIZE_T offset, const void* data, SIZE_T bytes) const;
    bool Read(SIZE_T offset, void* data, SIZE_T bytes) const;
    // The NUL-terminated text that starts `offset` bytes in, at most `bytes` long.
    std::string ReadText(SIZE_T offset, SIZE_T bytes) const;

private:
    HANDLE process = nullptr;
    void* address = nullptr;
};

}  // namespace e2e

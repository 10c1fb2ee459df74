#pragma once
// A file opened for writing, closed when the object goes.
#include <windows.h>

#include <cstdint>
#include <string>

class File {
public:
    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Creates the file, or empties an existing one; false when it cannot.
    bool CreateForWriting(const std::string& path);
    // True only when the whole block was written.
    bool Write(const void* data, DWORD size);
    // False when the file is not open or the system cannot tell.
    bool Length(std::uint64_t& length) const;
    void Close();
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

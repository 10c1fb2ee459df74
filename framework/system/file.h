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

    // What creating does to a file that exists already. Refusing it happens in the same step as the
    // creation, so of two writers who chose one name only one gets the file.
    enum class Existing { Empty, Refuse };

    // False when the file cannot be created (or exists, and is refused).
    bool CreateForWriting(const std::string& path, Existing existing = Existing::Empty);
    // True only when the whole block was written.
    bool Write(const void* data, DWORD size);
    // False when the file is not open or the system cannot tell.
    bool Length(std::uint64_t& length) const;
    void Close();
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

#pragma once
// A file handle, closed when the object goes. After a false result GetLastError() tells why, and is
// never 0: where the system reported success without doing the whole job, a reason is filled in.
#include <windows.h>

#include <cstdint>
#include <string>

class File {
public:
    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept : handle(other.handle) { other.handle = INVALID_HANDLE_VALUE; }
    File& operator=(File&& other) noexcept;

    // What creating does to a file that exists already. Refusing it happens in the same step as the
    // creation, so of two writers who chose one name only one gets the file.
    enum class Existing { Empty, Refuse };

    // False when the file cannot be created (or exists, and is refused).
    bool CreateForWriting(const std::string& path, Existing existing = Existing::Empty);
    // CreateFileW with these arguments; any handle open before is closed first.
    bool Open(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
    // True only when the whole block was written; a write the system cut short goes on with the rest.
    bool Write(const void* data, DWORD size);
    bool WriteAt(std::uint64_t offset, const void* data, DWORD size);
    // Up to `size` bytes from the file's position or from `offset`; fewer only at the file's end.
    bool Read(void* data, DWORD size, DWORD& read);
    bool ReadAt(std::uint64_t offset, void* data, DWORD size, DWORD& read);
    // Until the data written so far is on the file's device (or server).
    bool Flush();
    // False when the file is not open or the system cannot tell.
    bool Length(std::uint64_t& length) const;
    void Close();
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Handle() const { return handle; }

private:
    bool Transfer(bool writing, const std::uint64_t* offset, void* data, DWORD size, DWORD& done);
    bool WriteAll(const std::uint64_t* offset, const void* data, DWORD size);

    HANDLE handle = INVALID_HANDLE_VALUE;
};

// GetLastError(), or `fallback` where the system left no reason.
DWORD LastErrorOr(DWORD fallback);

/*
 * Wraps a Win32 file handle whose closed state is INVALID_HANDLE_VALUE. Reads and writes all pass
 * through Transfer, where a null offset means the file's own position; WriteAll repeats it until
 * the block is complete. Methods called on a closed file set ERROR_INVALID_HANDLE themselves,
 * since no system call runs to do it.
 */
#include "framework/system/file.h"

namespace {

// Splits the offset into 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

}  // namespace

DWORD LastErrorOr(DWORD fallback) {
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? fallback : error;
}

File& File::operator=(File&& other) noexcept {
    // Without this test, assigning a file to itself would close its handle and lose it.
    if (this != &other) {
        Close();
        handle = other.handle;
        other.handle = INVALID_HANDLE_VALUE;
    }
    return *this;
}

bool File::CreateForWriting(const std::string& path, Existing existing) {
    Close();
    const DWORD disposition = existing == Existing::Empty ? CREATE_ALWAYS : CREATE_NEW;
    // Others may read the file while it is being written, but not open it for writing.
    handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    return IsOpen();
}

bool File::Open(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    Close();
    handle = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
    return IsOpen();
}

bool File::Transfer(bool writing, const std::uint64_t* offset, void* data, DWORD size, DWORD& done) {
    done = 0;
    if (!IsOpen()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    OVERLAPPED position = At(offset ? *offset : 0);
    DWORD moved = 0;
    const BOOL ok = writing ? WriteFile(handle, data, size, &moved, offset ? &position : nullptr)
                            : ReadFile(handle, data, size, &moved, offset ? &position : nullptr);
    done = moved;
    return ok != 0;
}

// Writes the rest after a short write: if 60 of 100 bytes at offset 1000 go out, the next round
// writes 40 at 1060. A size of zero succeeds without a system call, provided the file is open.
bool File::WriteAll(const std::uint64_t* offset, const void* data, DWORD size) {
    if (!IsOpen()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (DWORD written = 0; written < size;) {
        const std::uint64_t at = offset ? *offset + written : 0;
        DWORD done = 0;
        if (!Transfer(true, offset ? &at : nullptr, const_cast<unsigned char*>(bytes + written), size - written, done))
            return false;
        // A success that moved nothing would repeat this loop forever, so it becomes an error with
        // its own reason.
        if (done == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        written += done;
    }
    return true;
}

bool File::Write(const void* data, DWORD size) {
    return WriteAll(nullptr, data, size);
}

bool File::WriteAt(std::uint64_t offset, const void* data, DWORD size) {
    return WriteAll(&offset, data, size);
}

bool File::Read(void* data, DWORD size, DWORD& read) {
    return Transfer(false, nullptr, data, size, read);
}

bool File::ReadAt(std::uint64_t offset, void* data, DWORD size, DWORD& read) {
    // At or past the end the system reports ERROR_HANDLE_EOF for a positioned read: that is no failure.
    if (Transfer(false, &offset, data, size, read)) return true;
    // Transfer has already set the count, so the end of the file shows as true with zero bytes
    // read.
    return GetLastError() == ERROR_HANDLE_EOF;
}

bool File::Flush() {
    if (!IsOpen()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    return FlushFileBuffers(handle) != 0;
}

bool File::Length(std::uint64_t& length) const {
    LARGE_INTEGER size{};
    if (!IsOpen()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (!GetFileSizeEx(handle, &size)) return false;
    length = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

void File::Close() {
    if (IsOpen()) CloseHandle(handle);
    // Resetting the handle makes a second Close, or the destructor after one, do nothing.
    handle = INVALID_HANDLE_VALUE;
}

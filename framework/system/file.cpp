#include "framework/system/file.h"

bool File::CreateForWriting(const std::string& path, Existing existing) {
    Close();
    const DWORD disposition = existing == Existing::Empty ? CREATE_ALWAYS : CREATE_NEW;
    handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    return IsOpen();
}

bool File::Write(const void* data, DWORD size) {
    DWORD written = 0;
    return IsOpen() && WriteFile(handle, data, size, &written, nullptr) && written == size;
}

bool File::Length(std::uint64_t& length) const {
    LARGE_INTEGER size{};
    if (!IsOpen() || !GetFileSizeEx(handle, &size)) return false;
    length = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

void File::Close() {
    if (IsOpen()) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

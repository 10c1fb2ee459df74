#include "model/report/report_file.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "framework/system/file.h"

namespace {

constexpr wchar_t kPartialMark[] = L".partial-";

std::wstring PartialPath(const std::wstring& path, DWORD processId) {
    return path + kPartialMark + std::to_wstring(processId);
}

bool ProcessRuns(DWORD processId) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (!process) return false;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// The number after the mark, when that is all that follows it.
bool PartialOwner(const std::wstring& name, std::size_t markEnd, DWORD& processId) {
    if (markEnd >= name.size() || name.size() - markEnd > 10) return false;
    unsigned long long value = 0;
    for (std::size_t i = markEnd; i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9') return false;
        value = value * 10 + static_cast<unsigned>(name[i] - L'0');
    }
    if (value > 0xFFFFFFFFull) return false;
    processId = static_cast<DWORD>(value);
    return true;
}

// What a save that was killed between its first and its last step left beside the file: its owner
// no longer runs. A partial file that is still open is refused by the system's sharing.
void RemoveAbandonedPartials(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/:");
    const std::wstring folder = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + kPartialMark + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> abandoned;
    const std::size_t markEnd = name.size() + std::wcslen(kPartialMark);
    do {
        DWORD owner = 0;
        const std::wstring entry = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (_wcsnicmp(entry.c_str(), (name + kPartialMark).c_str(), markEnd) != 0) continue;
        if (!PartialOwner(entry, markEnd, owner) || owner == GetCurrentProcessId() || ProcessRuns(owner)) continue;
        abandoned.push_back(folder + entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& partial : abandoned) DeleteFileW(partial.c_str());
}

bool SetDeleteOnClose(File& file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(file.Handle(), FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

DWORD RenameOver(File& file, const std::wstring& path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return LastErrorOr(ERROR_INVALID_NAME);
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + full.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(full.size() * sizeof(wchar_t));
    std::copy(full.begin(), full.end(), rename->FileName);
    if (!SetFileInformationByHandle(file.Handle(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
        return LastErrorOr(ERROR_WRITE_FAULT);
    return ERROR_SUCCESS;
}

}  // namespace

DWORD WriteReportFile(const std::wstring& path, const std::string& text) {
    // A device (NUL, a console, a port) or a pipe takes the document as it comes, as the system's
    // own tools write to one; only a file gets the replace-when-complete.
    File device;
    if (device.Open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL)) {
        if (GetFileType(device.Handle()) != FILE_TYPE_DISK)
            return device.Write(text.data(), static_cast<DWORD>(text.size())) ? ERROR_SUCCESS
                                                                              : LastErrorOr(ERROR_WRITE_FAULT);
        device.Close();
    }
    RemoveAbandonedPartials(path);
    // Beside the file, so that the rename stays on its volume.
    const std::wstring partial = PartialPath(path, GetCurrentProcessId());
    File file;
    if (!file.Open(partial, GENERIC_WRITE | DELETE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
        return LastErrorOr(ERROR_CANNOT_MAKE);
    // Deleted when its handle closes until it is complete, so even a killed save leaves nothing
    // (save for the instants before this and before the rename).
    const bool pending = SetDeleteOnClose(file, true);
    DWORD error = ERROR_SUCCESS;
    if (!file.Write(text.data(), static_cast<DWORD>(text.size())) || !file.Flush())
        error = LastErrorOr(ERROR_WRITE_FAULT);
    if (error == ERROR_SUCCESS && pending && !SetDeleteOnClose(file, false)) error = LastErrorOr(ERROR_WRITE_FAULT);
    if (error == ERROR_SUCCESS) error = RenameOver(file, path);
    if (error != ERROR_SUCCESS && !pending) {
        file.Close();
        DeleteFileW(partial.c_str());
    }
    if (error != ERROR_SUCCESS && pending) SetDeleteOnClose(file, true);
    return error;
}

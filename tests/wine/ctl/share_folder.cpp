/*
 * Makes a folder on drive K: for the lifetime of one object, and empties it before removal because
 * RemoveDirectoryA takes only an empty folder.
 */
#include "tests/wine/ctl/share_folder.h"

#include <windows.h>

// The process id keeps test processes that run at once and use the same name apart.
ShareFolder::ShareFolder(const std::string& name)
    : path("K:\\" + name + "-" + std::to_string(GetCurrentProcessId())) {
    CreateDirectoryA(path.c_str(), nullptr);
}

ShareFolder::~ShareFolder() {
    for (const std::string& entry : Entries()) DeleteFileA((path + "\\" + entry).c_str());
    RemoveDirectoryA(path.c_str());
}

bool ShareFolder::Exists() const {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ShareFolder::Entries() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    // A missing folder gives an empty list, just as an empty one does; Exists tells them apart.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

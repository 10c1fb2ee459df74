/*
 * Gives a test its own temporary folder by redirecting TMP and TEMP, and a second folder on N:
 * when that drive answers. The constructor saves the old values before it replaces them, and the
 * destructor puts them back before it deletes the folders. TestFiles() lists what a run left in a
 * given folder.
 */
#include "tests/wine/support/test_folders.h"

#include <windows.h>

namespace {

constexpr char kDrive[] = "N:";

std::string Variable(const char* name) {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // An unset variable and one too long for the buffer both come out empty.
    return length && length < sizeof value ? value : "";
}

// Removes the files of a folder, then the folder.
void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Subfolders are skipped, and one left inside would make RemoveDirectoryA fail.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

TestFolders::TestFolders() : oldTmp(Variable("TMP")), oldTemp(Variable("TEMP")) {
    static int made = 0;
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    // The process id separates processes and the counter separates objects within one: the second
    // object of process 1234 gets nc1234-2.
    const std::string unique = "nc" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
    temp = std::string(folder) + "nimbel-netcheck-" + unique;
    CreateDirectoryA(temp.c_str(), nullptr);
    SetEnvironmentVariableA("TMP", temp.c_str());
    SetEnvironmentVariableA("TEMP", temp.c_str());
    mapped = GetFileAttributesA((std::string(kDrive) + "\\").c_str()) != INVALID_FILE_ATTRIBUTES;
    target = std::string(kDrive) + "\\" + unique;
    if (mapped) CreateDirectoryA(target.c_str(), nullptr);
}

TestFolders::~TestFolders() {
    // A null value deletes the variable, so one saved as empty ends up unset.
    SetEnvironmentVariableA("TMP", oldTmp.empty() ? nullptr : oldTmp.c_str());
    SetEnvironmentVariableA("TEMP", oldTemp.empty() ? nullptr : oldTemp.c_str());
    RemoveFolder(temp);
    if (mapped) RemoveFolder(target);
}

std::vector<std::string> TestFolders::TestFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\Tst*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.emplace_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

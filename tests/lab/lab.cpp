/*
 * Hands the lab's settings from the environment to the tests and gives a test case folders of its
 * own. TheLab() turns missing variables into empty texts and zeros, so a test asks
 * LabUnavailable() first. A LabFolders object changes TMP and TEMP for the whole process, and its
 * destructor puts them back before it deletes the folders.
 */
#include "tests/lab/lab.h"

#include <windows.h>

#include <cstdlib>

namespace {

// An unset, an empty and a too long value all give "": for a value that does not fit, the call
// returns the size needed, which is not below the buffer's.
std::string Variable(const char* name) {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length && length < sizeof value ? value : "";
}

double Number(const char* name) { return std::atof(Variable(name).c_str()); }

// Meant for flat folders: DeleteFileA removes no subfolder, and RemoveDirectoryA fails on a folder
// that still holds something.
void RemoveFolder(const std::string& folder) {
    for (const std::string& name : LabFolders::Entries(folder)) DeleteFileA((folder + "\\" + name).c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

std::string LabUnavailable() {
    const std::string reason = Variable("NIMBEL_LAB_UNAVAILABLE");
    if (!reason.empty()) return reason;
    return Variable("NIMBEL_LAB_SHARE_DRIVE").empty() ? "not run through tests/lab/with_lab.sh" : "";
}

const Lab& TheLab() {
    // Read once, at the first call; later changes to the environment do not show.
    static const Lab lab = [] {
        Lab l;
        l.shareDrive = Variable("NIMBEL_LAB_SHARE_DRIVE");
        l.shareUnc = Variable("NIMBEL_LAB_SHARE_UNC");
        l.shapedDrive = Variable("NIMBEL_LAB_SHAPED_DRIVE");
        l.shapedUnc = Variable("NIMBEL_LAB_SHAPED_UNC");
        l.delayHost = Variable("NIMBEL_LAB_DELAY_HOST");
        l.delayMs = Number("NIMBEL_LAB_DELAY_MS");
        l.ddWriteMbps = Number("NIMBEL_LAB_DD_WRITE_MBPS");
        l.ddReadMbps = Number("NIMBEL_LAB_DD_READ_MBPS");
        return l;
    }();
    return lab;
}

LabFolders::LabFolders(const std::string& shareRoot) : oldTmp(Variable("TMP")), oldTemp(Variable("TEMP")) {
    static int count = 0;
    // Short: the NetCheck tab takes targets of up to 25 characters.
    const std::string unique = "l" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
    char folder[MAX_PATH];
    // Must run before TMP is changed, as the path comes from it. It ends with a backslash, so none
    // is added.
    GetTempPathA(sizeof folder, folder);
    temp = std::string(folder) + "nimbel-" + unique;
    CreateDirectoryA(temp.c_str(), nullptr);
    SetEnvironmentVariableA("TMP", temp.c_str());
    SetEnvironmentVariableA("TEMP", temp.c_str());
    target = shareRoot + "\\" + unique;
    // Stays false when the folder already exists, and the destructor then leaves that folder
    // alone.
    made = CreateDirectoryA(target.c_str(), nullptr) != FALSE;
}

LabFolders::~LabFolders() {
    // A null value removes the variable, which restores one that was not set before.
    SetEnvironmentVariableA("TMP", oldTmp.empty() ? nullptr : oldTmp.c_str());
    SetEnvironmentVariableA("TEMP", oldTemp.empty() ? nullptr : oldTemp.c_str());
    RemoveFolder(temp);
    if (made) RemoveFolder(target);
}

std::vector<std::string> LabFolders::Entries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

double LeadingNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves `end` at the start when it reads no number, which tells "none" (-1) from "0
    // Mbps" (0).
    return end == text.c_str() ? -1 : value;
}

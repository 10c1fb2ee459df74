// Saving a report: the document whole, or nothing changed and nothing left beside the file.
#include "model/report/report_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver/files.h"
#include "tests/wine/support/test_folders.h"

namespace {

using e2e::FileText;

// A process that runs until the object goes: cmd.exe waiting for input that never comes.
class RunningProcess {
public:
    RunningProcess() {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!CreatePipe(&input, &feed, &inherit, 0)) return;
        SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        char commandLine[] = "cmd.exe /k";
        if (CreateProcessA(nullptr, commandLine, nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info))
            CloseHandle(info.hThread);
    }
    ~RunningProcess() {
        if (info.hProcess) {
            TerminateProcess(info.hProcess, 0);
            WaitForSingleObject(info.hProcess, INFINITE);
            CloseHandle(info.hProcess);
        }
        CloseHandle(input);
        CloseHandle(feed);
    }
    DWORD Id() const { return info.dwProcessId; }
    // Ends it now; its id then names no running process.
    void End() {
        TerminateProcess(info.hProcess, 0);
        WaitForSingleObject(info.hProcess, INFINITE);
    }

private:
    HANDLE input = nullptr;
    HANDLE feed = nullptr;
    PROCESS_INFORMATION info{};
};

void MakeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    CloseHandle(file);
}

std::wstring Wide(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

TEST(ReportFileTest, WritesTheDocumentAndNothingElse) {
    TestFolders folders;
    const std::string path = folders.Temp() + "\\report.json";
    EXPECT_EQ(WriteReportFile(Wide(path), "{\n  \"a\": 1\n}\n"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(FileText(path), "{\n  \"a\": 1\n}\n");
    EXPECT_EQ(WriteReportFile(Wide(path), "{}\n"), static_cast<DWORD>(ERROR_SUCCESS)) << "replaces an earlier report";
    EXPECT_EQ(FileText(path), "{}\n");
    EXPECT_EQ(TestFolders::Entries(folders.Temp()), std::vector<std::string>{"report.json"});
}

TEST(ReportFileTest, MissingFolderFailsAndCreatesNothing) {
    TestFolders folders;
    EXPECT_EQ(WriteReportFile(Wide(folders.Temp() + "\\gone\\report.json"), "{}\n"),
              static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(TestFolders::Entries(folders.Temp()).empty());
}

TEST(ReportFileTest, FailureLeavesWhatWasThere) {
    TestFolders folders;
    // A folder of that name cannot be replaced by a file, here or on Windows.
    const std::string path = folders.Temp() + "\\report.json";
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    EXPECT_NE(WriteReportFile(Wide(path), "{}\n"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(TestFolders::Entries(folders.Temp()), std::vector<std::string>{"report.json"})
        << "no partial file left beside it";
    const DWORD attributes = GetFileAttributesA(path.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    RemoveDirectoryA(path.c_str());
}

// What a killed save left beside the file goes at the next save to it, when its owner runs no more;
// the partial file of a save that still runs stays, and so does whatever else is there.
TEST(ReportFileTest, APartialFileWhoseOwnerHasEndedIsRemoved) {
    TestFolders folders;
    const std::string path = folders.Temp() + "\\report.json";
    RunningProcess ended;
    RunningProcess running;
    ASSERT_NE(ended.Id(), 0u);
    ASSERT_NE(running.Id(), 0u);
    ended.End();
    const std::string left = "report.json.partial-" + std::to_string(ended.Id());
    const std::string live = "report.json.partial-" + std::to_string(running.Id());
    for (const std::string& name : {left, live, std::string("report.json.partial-x1"), std::string("other.json.partial-1")})
        MakeFile(folders.Temp() + "\\" + name);
    ASSERT_EQ(WriteReportFile(Wide(path), "{}\n"), static_cast<DWORD>(ERROR_SUCCESS));
    std::vector<std::string> entries = TestFolders::Entries(folders.Temp());
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> kept = {"other.json.partial-1", "report.json", "report.json.partial-x1", live};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries, kept);
}

// A device is no file to replace: the document goes to it as it comes.
TEST(ReportFileTest, ADeviceTakesTheDocument) {
    EXPECT_EQ(WriteReportFile(L"NUL", "{}\n"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(WriteReportFile(L"Z:\\dev\\full", "{}\n"), static_cast<DWORD>(ERROR_DISK_FULL));
}

}  // namespace

// Saving a report: the document whole, or nothing changed and nothing left beside the file.
#include "model/report/report_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/driver/files.h"
#include "tests/wine/support/test_folders.h"

namespace {

using e2e::FileText;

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

}  // namespace

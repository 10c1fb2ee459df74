/*
 * Checks how a file name is put next to a program, given the program's full path, and when the
 * result is empty instead.
 */
#include "framework/system/beside_program.h"

#include <gtest/gtest.h>

namespace {

TEST(BesideProgramTest, TheProgramsFolderAndTheFileName) {
    EXPECT_EQ(PathBesideProgram(L"C:\\Program Files\\Nimbel\\nimbel.exe", L"ping.ocx"),
              L"C:\\Program Files\\Nimbel\\ping.ocx");
    EXPECT_EQ(PathBesideProgram(L"\\\\server\\share\\nimbel.exe", L"ping.ocx"), L"\\\\server\\share\\ping.ocx");
    // The path's own separator stays, so a forward slash is not turned into a backslash.
    EXPECT_EQ(PathBesideProgram(L"Z:/work/bin/nimbel.exe", L"ping.ocx"), L"Z:/work/bin/ping.ocx");
}

TEST(BesideProgramTest, NoFolderMeansNoPath) {
    EXPECT_EQ(PathBesideProgram(L"nimbel.exe", L"ping.ocx"), L"") << "a bare name would be searched for";
    EXPECT_EQ(PathBesideProgram(L"", L"ping.ocx"), L"");
    EXPECT_EQ(PathBesideProgram(L"C:\\nimbel.exe", L""), L"");
}

}  // namespace

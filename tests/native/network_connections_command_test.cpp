/*
 * Pins the exact command line and program path that open the network connections panel, and the
 * version check that tells the two system families apart.
 */
#include "pages/general/network_connections_command.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkConnectionsCommand, NtFamilyRunsNcpa) {
    EXPECT_EQ(NetworkConnectionsCommand("C:\\windows\\system32", true),
              "rundll32.exe shell32.dll,Control_RunDLL C:\\windows\\system32\\ncpa.cpl,@0,3");
}

TEST(NetworkConnectionsCommand, NineXFamilyRunsNetcpl) {
    EXPECT_EQ(NetworkConnectionsCommand("C:\\WINDOWS\\SYSTEM", false),
              "rundll32.exe shell32.dll,Control_RunDLL C:\\WINDOWS\\SYSTEM\\netcpl.cpl,@0,0");
}

TEST(NetworkConnectionsCommand, ProgramIsRundllInTheSystemDirectory) {
    EXPECT_EQ(NetworkConnectionsProgram("C:\\windows\\system32"), "C:\\windows\\system32\\rundll32.exe");
}

TEST(NetworkConnectionsCommand, TheTopBitOfTheVersionMarksTheNineXFamily) {
    // The leading hex digit 1 leaves bit 31 clear, while C is binary 1100 and sets it.
    EXPECT_TRUE(IsNtFamily(0x1DB10106ul));
    EXPECT_FALSE(IsNtFamily(0xC0000A04ul));
}

}  // namespace

/*
 * Pins the exact text of the simulator's log lines: fixed arguments go into the line builders and
 * whole strings are compared, so a change in spacing, field order or number format fails here.
 */
#include <gtest/gtest.h>

#include "simulator/log_line.h"

namespace sim {
namespace {

TEST(SimLogLine, FormatsEveryKindOfCall) {
    EXPECT_EQ(NamespaceCallLine("ConnectServer", "\\\\.\\root\\CIMV2", 0),
              "ConnectServer \\\\.\\root\\CIMV2 -> 0x00000000");
    EXPECT_EQ(
        QueryLine("ExecQuery", "\\\\.\\root\\CIMV2", 0x20, "select * from Win32_NetworkAdapter", 0),
        "ExecQuery \\\\.\\root\\CIMV2 flags=0x20 select * from Win32_NetworkAdapter -> 0x00000000");
    // The query is logged as given, with the backslash before the apostrophe still in place, and
    // flags of zero are written as 0x0 rather than left out.
    EXPECT_EQ(QueryLine("ExecQueryAsync", "\\\\.\\root\\wmi", 0,
                        "select * from MSNdis_LinkSpeed where InstanceName='A\\'s card'", 0),
              "ExecQueryAsync \\\\.\\root\\wmi flags=0x0 select * from MSNdis_LinkSpeed where "
              "InstanceName='A\\'s card' -> 0x00000000");
    EXPECT_EQ(NamespaceCallLine("CancelAsyncCall", "\\\\.\\root\\wmi", 0x80041002),
              "CancelAsyncCall \\\\.\\root\\wmi -> 0x80041002");
    EXPECT_EQ(CompileLine("C:\\Program Files\\Nimbel\\QNNIC.MOF", 2, 0, 0, 0),
              "CompileFile C:\\Program Files\\Nimbel\\QNNIC.MOF options=0x2 class=0x0 instance=0x0 "
              "-> 0x00000000");
    EXPECT_EQ(PlainCallLine("CompileBuffer", 0x80041024), "CompileBuffer -> 0x80041024");
}

// Flags are not padded, while codes are padded to eight digits: 1 as a code reads 0x00000001.
TEST(SimLogLine, WritesFlagsInLowerCaseAndCodesInUpperCase) {
    EXPECT_EQ(FlagsText(0xABCDEF), "0xabcdef");
    EXPECT_EQ(CodeText(0x8004100e), "0x8004100E");
    EXPECT_EQ(CodeText(1), "0x00000001");
}

}  // namespace
}  // namespace sim

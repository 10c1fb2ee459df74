#include "pages/general/dhcp_info.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"
#include "tests/wine/general/ui_helpers.h"

namespace {

struct Shown {
    std::string server, obtained, expires;
};

struct TextsCase {
    const char* name;
    const char* server;
    const char* obtained;
    const char* expires;
};

void PrintTo(const TextsCase& c, std::ostream* out) { *out << c.name; }

// Runs the dialog modally while another thread reads it and then sends `closing`.
INT_PTR RunAndRead(CDHCPInfo& dialog, Shown& shown, UINT closing) {
    ModalWatcher watcher("DHCP Information", [&](HWND window) {
        shown.server = ControlText(window, IDC_DHCP_SERVER);
        shown.obtained = ControlText(window, IDC_LEASE_OBTAINED);
        shown.expires = ControlText(window, IDC_LEASE_EXPIRES);
        SetWindowTextA(GetDlgItem(window, IDC_DHCP_SERVER), "typed over");
        PostMessageA(window, WM_COMMAND, closing, 0);
    });
    return dialog.DoModal();
}

class DhcpInfoTextsTest : public testing::TestWithParam<TextsCase> {};

TEST_P(DhcpInfoTextsTest, ShowsItsTextsInPlaceOfNotAvailable) {
    CDHCPInfo dialog;
    dialog.serverText = GetParam().server;
    dialog.leaseObtainedText = GetParam().obtained;
    dialog.leaseExpiresText = GetParam().expires;
    Shown shown;
    EXPECT_EQ(RunAndRead(dialog, shown, IDOK), 1);
    EXPECT_EQ(shown.server, GetParam().server);
    EXPECT_EQ(shown.obtained, GetParam().obtained);
    EXPECT_EQ(shown.expires, GetParam().expires);
    EXPECT_EQ(dialog.serverText, GetParam().server) << "Close takes nothing back from the controls";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DhcpInfoTextsTest,
    testing::Values(TextsCase{"Lease", "192.168.0.1", "Fri Jan  5 09:30:00 2024\n", "Sat Jan  6 09:30:00 2024\n"},
                    TextsCase{"Empty", "", "", ""}),
    [](const testing::TestParamInfo<TextsCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST(DhcpInfo, EscapeCancels) {
    CDHCPInfo dialog;
    dialog.serverText = "192.168.0.1";
    Shown shown;
    EXPECT_EQ(RunAndRead(dialog, shown, IDCANCEL), IDCANCEL);
    EXPECT_EQ(dialog.serverText, "192.168.0.1");
}

}  // namespace

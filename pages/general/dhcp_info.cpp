#include "pages/general/dhcp_info.h"

#include "framework/window/message_map.h"
#include "resources/resource.h"

namespace {
constexpr INT_PTR kClosed = 1;
}

CDHCPInfo::CDHCPInfo(HWND parentWindow) : Dialog(IDD_DHCP_INFO, parentWindow) {}

// The framework's initialisation shows the texts; they are fitted as they arrive.
bool CDHCPInfo::OnInitDialog() {
    values.Attach(Handle(), {IDC_DHCP_SERVER, IDC_LEASE_OBTAINED, IDC_LEASE_EXPIRES});
    return Dialog::OnInitDialog();
}

void CDHCPInfo::DoDataExchange(DataExchange& exchange) {
    exchange.Text(IDC_DHCP_SERVER, serverText);
    exchange.Text(IDC_LEASE_OBTAINED, leaseObtainedText);
    exchange.Text(IDC_LEASE_EXPIRES, leaseExpiresText);
}

bool CDHCPInfo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<CDHCPInfo> map{
        route::Command(IDOK, &CDHCPInfo::Close),
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

// Ends at once: the texts only travel towards the dialog.
void CDHCPInfo::Close() {
    EndDialog(kClosed);
}

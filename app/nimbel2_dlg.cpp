#include "app/nimbel2_dlg.h"

#include "framework/application.h"
#include "framework/message_box.h"
#include "framework/message_map.h"
#include "resources/resource.h"

CNimbel2Dlg::CNimbel2Dlg()
    : Dialog(IDD_MAIN), appIcon(LoadIconA(Application::ResourceInstance(), MAKEINTRESOURCEA(IDI_APP))) {}

void CNimbel2Dlg::DoDataExchange(DataExchange& exchange) {
    exchange.Bind(IDC_ADAPTER_SELECTOR, adapterSelector);
}

bool CNimbel2Dlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<CNimbel2Dlg> map{
        route::Command(IDOK, &CNimbel2Dlg::ExitProgram),
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

bool CNimbel2Dlg::OnInitDialog() {
    Dialog::OnInitDialog();
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(appIcon));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(appIcon));

    generalPage = std::make_unique<CGeneralPage>();
    generalPage->Create(GetDlgItem(Handle(), IDC_PAGE_HOST));
    SetWindowPos(generalPage->Handle(), nullptr, 2, 26, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    const AdapterList& adapters = generalPage->adapterList;
    if (adapters.adapterCount == 0) {
        ShowMessage("No Quenlar network adapters were found in the system. Run QNSetup to install the NDIS driver.");
        EndDialog(0);
    }
    for (int i = 0; i < adapters.adapterCount; ++i) adapterSelector.InsertString(i, adapters.adapterLabels[i]);
    if (adapters.adapterCount > 0) adapterSelector.SetCurSel(0);
    return true;
}

void CNimbel2Dlg::ExitProgram() {
    EndDialog(1);
}

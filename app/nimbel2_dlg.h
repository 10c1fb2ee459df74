#pragma once
#include <memory>

#include "framework/combo_box.h"
#include "framework/dialog.h"
#include "pages/general/general_page.h"

// The main window: the adapter selector over the pages.
class CNimbel2Dlg : public Dialog {
public:
    CNimbel2Dlg();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void ExitProgram();

    ComboBox adapterSelector;
    HICON appIcon;
    std::unique_ptr<CGeneralPage> generalPage;
};

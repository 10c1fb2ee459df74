#pragma once
#include <string>

#include "controls/value_fit.h"
#include "framework/window/dialog.h"

// "DHCP Information": shows the three texts it is given before it runs, as they were then.
class CDHCPInfo : public Dialog {
public:
    explicit CDHCPInfo(HWND parentWindow = nullptr);

    std::string serverText;
    std::string leaseObtainedText;
    std::string leaseExpiresText;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Close();

    ValueFit values;
};

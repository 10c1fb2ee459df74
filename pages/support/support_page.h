#pragma once
#include "controls/hyperlink.h"
#include "framework/window/dialog.h"

// The Support tab: three links to the maker's web site, each opening the address it shows.
class CSupportPage : public Dialog {
public:
    CSupportPage();

protected:
    void DoDataExchange(DataExchange& exchange) override;

private:
    // Destroyed in reverse order; the first to go takes the shared hand cursor with it.
    CHyperLink supportLink;
    CHyperLink productsLink;
    CHyperLink homeLink;
};

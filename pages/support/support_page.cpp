#include "pages/support/support_page.h"

#include "resources/resource.h"

CSupportPage::CSupportPage() : Dialog(IDD_SUPPORT) {}

// No targets are given: each link takes its template text as its target when it is attached.
void CSupportPage::DoDataExchange(DataExchange& exchange) {
    exchange.Bind(IDC_SUPPORT_LINK, supportLink);
    exchange.Bind(IDC_PRODUCTS_LINK, productsLink);
    exchange.Bind(IDC_HOME_LINK, homeLink);
}

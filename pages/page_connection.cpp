/*
 * Connects a page to its WMI namespace; a null failure text means success and shows nothing.
 */
#include "pages/page_connection.h"

#include "framework/window/message_box.h"

void ConnectPageNamespace(Dialog& page, const std::string& namespaceText, Services& services) {
    page.UpdateData(true);
    if (const char* failure = ConnectFailureText(ConnectToNamespace(namespaceText, services))) ShowMessage(failure);
}

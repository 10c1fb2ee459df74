/*
 * Gives the commands COM, a connection and an adapter, turning each failure into one ReportError
 * message and a plain false or null. A command needs a ready ComSession before it calls Connect,
 * then passes the connection to ListAdapters and the resulting list to FindAdapter.
 */
#include "ctl/adapter_access.h"

#include <objbase.h>

#include "framework/system/com_security.h"
#include "ctl/console.h"
#include "model/report/collect_report.h"
#include "framework/system/system_text.h"

ComSession::ComSession() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(result)) {
        ReportError("instrumentation unavailable: COM could not start (" + ResultCodeText(result) + ")");
        return;
    }
    // Set as soon as COM has started, whatever the security call below does, because the
    // destructor must balance every successful start.
    ready = true;
    // As the dialog does; without it the service still answers with the process's defaults.
    InitializeSecurity();
}

ComSession::~ComSession() {
    // A failed CoInitializeEx must not be paired with CoUninitialize; S_FALSE, for COM already
    // started on this thread, counts as success and must be.
    if (ready) CoUninitialize();
}

bool Connect(const char* namespaceText, Services& services) {
    std::string failure;
    if (ConnectForReport(namespaceText, services, failure)) return true;
    ReportError(failure);
    return false;
}

bool ListAdapters(IWbemServices* configuration, std::vector<DiscoveredAdapter>& adapters) {
    std::string failure;
    if (ListSupportedAdapters(configuration, adapters, failure)) return true;
    ReportError(failure);
    return false;
}

const DiscoveredAdapter* FindAdapter(const std::vector<DiscoveredAdapter>& adapters, int index) {
    // The result points into `adapters`, so the caller keeps that vector alive and unchanged while
    // using it. Of three adapters, index 3 is refused with "0 to 2".
    if (index >= 0 && static_cast<std::size_t>(index) < adapters.size()) return &adapters[static_cast<std::size_t>(index)];
    const std::string found = adapters.empty() ? "no supported adapter was found"
                              : adapters.size() == 1
                                  ? "the one supported adapter is 0"
                                  : "the supported adapters are 0 to " + std::to_string(adapters.size() - 1);
    ReportError("no adapter " + std::to_string(index) + ": " + found);
    return nullptr;
}

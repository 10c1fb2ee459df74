#pragma once
// What the adapter commands share: COM for the command's life, the connections, and finding the
// adapter asked for. Every failure is reported on standard error.
#include <string>
#include <vector>

#include "model/report/page_snapshot.h"
#include "wmi/instrumentation.h"

class ComSession {
public:
    ComSession();
    ~ComSession();
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;

    bool Ready() const { return ready; }

private:
    bool ready = false;
};

bool Connect(const char* namespaceText, Services& services);
// The supported adapters, in the order the General page lists them.
bool ListAdapters(IWbemServices* configuration, std::vector<DiscoveredAdapter>& adapters);
// Null, reported, when there is no adapter with that index.
const DiscoveredAdapter* FindAdapter(const std::vector<DiscoveredAdapter>& adapters, int index);

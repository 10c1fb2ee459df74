#pragma once
// The supported adapters found at start, and the texts about the selected one.
#include <optional>
#include <string>

constexpr int kMaxAdapters = 4;
constexpr std::size_t kSlotBytes = 80;  // 79 characters and the terminating NUL

struct AdapterList {
    int adapterCount = 0;
    bool adapterFound = false;
    char adapterLabels[kMaxAdapters][kSlotBytes] = {};
    char objectPaths[kMaxAdapters][kSlotBytes] = {};
    std::string familyCode;
    // Of each recorded adapter: its own family, and the device identifier its label shows.
    std::string families[kMaxAdapters];
    std::string deviceIds[kMaxAdapters];
};

struct AdapterInfo {
    std::string memoryRange;
    std::string ipAddress;
    std::string macAddress;
    std::string hostName;
    std::string gateway;
    std::string subnetMask;
    std::string winsServer;
    std::string ioRange;
    std::string irq;
    std::string hardwareStatus;
    std::string dhcpState;
    std::string dhcpServer;
    std::string leaseExpires;
    std::string leaseObtained;
    std::string productName;
    std::string caption;
    std::string deviceId;
    std::string dnsServers;
    std::string pnpCaption;
    std::string domain;
};

// What discovery could read of one adapter object; a property whose read failed stays empty.
struct AdapterReadings {
    std::optional<std::string> pnpDeviceId;
    std::optional<std::string> relativePath;
    std::optional<std::string> productName;
    std::optional<std::string> configManagerErrorCode;
    std::optional<std::string> deviceId;
    std::optional<std::string> macAddress;
};

void BeginDiscovery(AdapterList& list);

// Empties every text the query results write, so nothing of one adapter stays when another is
// selected; what discovery alone writes (the product name, the device identifier) stays.
void ClearResultTexts(AdapterInfo& info);

// Records the adapter when it belongs to a supported family and the list has room; adapters beyond
// the fourth are ignored and change nothing. Texts longer than a slot are cut to 79 characters.
bool RecordAdapter(const AdapterReadings& readings, AdapterList& list, AdapterInfo& info);

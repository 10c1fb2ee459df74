#include "model/adapters/adapter_family.h"

#include <cstring>

namespace {

struct FamilyRow {
    const char* pnpDeviceId;
    const char* family;
};

// Only the first 21 characters decide: bus, vendor and device, or the PC Card name up to "HFA38".
constexpr std::size_t kComparedCharacters = 21;

constexpr FamilyRow kFamilyTable[] = {
    {"PCI\\VEN_1022&DEV_2000", "QN74_77"},
    {"PCI\\VEN_10EC&DEV_8139", "QN7250"},
    {"PCI\\VEN_173B&DEV_03E8", "QN79xx"},
    {"PCI\\VEN_173B&DEV_03E9", "QN79xx"},
    {"PCI\\VEN_173B&DEV_03EA", "QN79xx"},
    {"PCMCIA\\INTERSIL-HFA384X/IEEE-CC3C", "QN7051"},
    {"PCI\\VEN_10EC&DEV_8029", "QN7040"},
    {"PCI\\VEN_1011&DEV_0019", "QN7300"},
    {"PCI\\VEN_8086&DEV_1229", "QN7160"},
};

}  // namespace

const char* IdentifyFamily(const char* pnpDeviceId) {
    for (const FamilyRow& row : kFamilyTable) {
        if (std::strncmp(pnpDeviceId, row.pnpDeviceId, kComparedCharacters) == 0) return row.family;
    }
    return nullptr;
}

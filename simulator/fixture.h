#pragma once
// The fixture: what the simulated instrumentation service knows. Pure data, no Windows header.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

// VARIANT type codes the fixture can hold (the platform's own numbers).
constexpr uint16_t kVtEmpty = 0;
constexpr uint16_t kVtNull = 1;
constexpr uint16_t kVtI2 = 2;
constexpr uint16_t kVtI4 = 3;
constexpr uint16_t kVtR4 = 4;
constexpr uint16_t kVtR8 = 5;
constexpr uint16_t kVtBstr = 8;
constexpr uint16_t kVtBool = 11;
constexpr uint16_t kVtUi1 = 17;
constexpr uint16_t kVtArray = 0x2000;

struct Scalar {
    int64_t integer = 0;  // I2, I4, UI1 (already wrapped), BOOL as 0/1, raw payload
    double real = 0;
    std::string text;  // UTF-8
};

struct Property {
    std::string name;
    uint16_t vt = kVtEmpty;  // element type plus kVtArray for lists
    bool raw = false;        // "VT": vt is any code, payload in scalar.integer
    Scalar scalar;
    std::vector<Scalar> elements;
    std::optional<double> perSecond;
};

struct FixtureObject {
    std::string className;
    std::string path;  // __RELPATH
    std::vector<Property> props;
};

struct FixtureNamespace {
    std::string name;  // as the fixture spells it, e.g. root\CIMV2
    std::optional<uint32_t> connect;
    std::vector<FixtureObject> objects;
};

struct Faults {
    std::optional<uint32_t> execQuery;
    std::vector<std::string> refuseAsync;
    std::vector<std::pair<std::string, uint32_t>> status;
    std::optional<uint32_t> compileFile;
};

struct Fixture {
    std::vector<FixtureNamespace> namespaces;
    std::map<std::string, std::vector<std::string>> associations;
    uint32_t delayMs = 0;
    uint32_t batch = 1;
    Faults faults;
};

}  // namespace sim

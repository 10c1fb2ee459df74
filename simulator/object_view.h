#pragma once
// How a fixture object looks through IWbemClassObject: its system properties and the order in
// which an enumeration yields its properties.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/fixture.h"

namespace sim {

struct ObjectContext {
    std::string namespaceName;  // as the fixture spells it
    std::string host;           // the computer name, for __PATH
};

bool IsSystemName(std::string_view name);

// A property by name (case-insensitive): the object's own first, then __CLASS, __RELPATH,
// __PATH and __NAMESPACE.
std::optional<Property> LookupProperty(const FixtureObject& object, std::string_view name,
                                       const ObjectContext& context);

// nonSystemOnly (WBEM_FLAG_NONSYSTEM_ONLY): the object's own properties without "__" names.
// Otherwise __CLASS and __RELPATH come first unless the object lists them itself, at its own place.
std::vector<Property> EnumerationOrder(const FixtureObject& object, bool nonSystemOnly);

}  // namespace sim

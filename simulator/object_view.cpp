/*
 * Lets a fixture object answer for system properties it does not store. LookupProperty resolves a
 * single name and EnumerationOrder builds a whole list; in both, a property the object carries
 * itself wins over the one made up here. An object without a path still has __RELPATH, but as a
 * null value.
 */
#include "simulator/object_view.h"

#include "simulator/ascii_case.h"

namespace sim {
namespace {

Property Text(std::string name, const std::string& value, bool present = true) {
    Property prop;
    prop.name = std::move(name);
    prop.vt = present ? kVtBstr : kVtNull;
    if (present) prop.scalar.text = value;
    return prop;
}

// The result points into object.props and is valid only as long as that vector is unchanged. Of
// duplicate names, the first wins.
const Property* OwnProperty(const FixtureObject& object, std::string_view name) {
    for (const Property& prop : object.props)
        if (EqualsNoCase(prop.name, name)) return &prop;
    return nullptr;
}

}  // namespace

bool IsSystemName(std::string_view name) {
    return name.size() >= 2 && name.substr(0, 2) == "__";
}

std::optional<Property> LookupProperty(const FixtureObject& object, std::string_view name,
                                       const ObjectContext& context) {
    if (const Property* own = OwnProperty(object, name)) return *own;
    const bool hasPath = !object.path.empty();
    if (EqualsNoCase(name, "__CLASS")) return Text("__CLASS", object.className);
    if (EqualsNoCase(name, "__RELPATH")) return Text("__RELPATH", object.path, hasPath);
    if (EqualsNoCase(name, "__NAMESPACE")) return Text("__NAMESPACE", context.namespaceName);
    // With host PC, namespace root\cimv2 and path A.B=1 the text is \\PC\root\cimv2:A.B=1.
    if (EqualsNoCase(name, "__PATH"))
        return Text("__PATH",
                    "\\\\" + context.host + "\\" + context.namespaceName + ":" + object.path,
                    hasPath);
    // No value means the property does not exist, which differs from a property that exists with
    // type kVtNull.
    return std::nullopt;
}

std::vector<Property> EnumerationOrder(const FixtureObject& object, bool nonSystemOnly) {
    std::vector<Property> order;
    if (!nonSystemOnly) {
        // __NAMESPACE and __PATH can be looked up by name but are listed only if the object
        // carries them itself.
        if (!OwnProperty(object, "__CLASS")) order.push_back(Text("__CLASS", object.className));
        if (!OwnProperty(object, "__RELPATH"))
            order.push_back(Text("__RELPATH", object.path, !object.path.empty()));
    }
    for (const Property& prop : object.props)
        if (!nonSystemOnly || !IsSystemName(prop.name)) order.push_back(prop);
    return order;
}

}  // namespace sim

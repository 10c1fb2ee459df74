/*
 * Checks how the simulator presents one object's properties: the order in which an enumeration
 * lists them and what a lookup by name answers. Each test hands a JSON props array to ObjectOf,
 * which sends it through the real fixture parser, so a change in the fixture format shows up here
 * too.
 */
#include <gtest/gtest.h>

#include "simulator/fixture_parser.h"
#include "simulator/object_view.h"

namespace sim {
namespace {

// Wraps props in a fixture with one namespace and one object. A failed parse is reported with the
// props text and gives an empty object, so the fixture is not dereferenced when there is none.
FixtureObject ObjectOf(const char* props) {
    const std::string json =
        std::string(R"({"namespaces":{"n":{"objects":[{"class":"Win32_PnPEntity",)"
                    R"("path":"Win32_PnPEntity.DeviceID=\"X\"","props":)") +
        props + "}]}}}";
    auto fixture = ParseFixture(json, nullptr);
    EXPECT_TRUE(fixture) << props;
    return fixture ? fixture->namespaces[0].objects[0] : FixtureObject();
}

std::vector<std::string> Names(const std::vector<Property>& props) {
    std::vector<std::string> names;
    for (const Property& prop : props) names.push_back(prop.name);
    return names;
}

using NameList = std::vector<std::string>;

TEST(SimEnumerationOrder, PutsClassAndRelpathFirst) {
    const FixtureObject object =
        ObjectOf(R"([["Caption","BSTR","c"],["ConfigManagerErrorCode","I4",0]])");
    EXPECT_EQ(Names(EnumerationOrder(object, false)),
              (NameList{"__CLASS", "__RELPATH", "Caption", "ConfigManagerErrorCode"}));
}

// A __RELPATH listed in the props is not added a second time at the front; it stays between
// Caption and Name.
TEST(SimEnumerationOrder, ARelpathPropertyTakesItsOwnPlace) {
    const FixtureObject object =
        ObjectOf(R"([["Caption","BSTR","c"],["__RELPATH","BSTR","P"],["Name","BSTR","n"]])");
    EXPECT_EQ(Names(EnumerationOrder(object, false)),
              (NameList{"__CLASS", "Caption", "__RELPATH", "Name"}));
}

// Drops the added __CLASS as well as a __RELPATH that the props list themselves.
TEST(SimEnumerationOrder, NonSystemOnlyYieldsThePropsWithoutSystemNames) {
    const FixtureObject object =
        ObjectOf(R"([["Caption","BSTR","c"],["__RELPATH","BSTR","P"],["Name","BSTR","n"]])");
    EXPECT_EQ(Names(EnumerationOrder(object, true)), (NameList{"Caption", "Name"}));
}

TEST(SimLookup, AnswersSystemProperties) {
    const FixtureObject object = ObjectOf(R"([["Caption","BSTR","c"]])");
    // The object holds neither host nor namespace, so __NAMESPACE and __PATH depend on this
    // context.
    const ObjectContext context{"root\\CIMV2", "HOST1"};
    EXPECT_EQ(LookupProperty(object, "__CLASS", context)->scalar.text, "Win32_PnPEntity");
    EXPECT_EQ(LookupProperty(object, "__RELPATH", context)->scalar.text,
              "Win32_PnPEntity.DeviceID=\"X\"");
    EXPECT_EQ(LookupProperty(object, "__NAMESPACE", context)->scalar.text, "root\\CIMV2");
    EXPECT_EQ(LookupProperty(object, "__PATH", context)->scalar.text,
              "\\\\HOST1\\root\\CIMV2:Win32_PnPEntity.DeviceID=\"X\"");
    // Property names match in any case, and the value keeps its own.
    EXPECT_EQ(LookupProperty(object, "caption", context)->scalar.text, "c");
    EXPECT_FALSE(LookupProperty(object, "ProductName", context));
}

}  // namespace
}  // namespace sim

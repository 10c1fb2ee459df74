/*
 * Checks the parser that turns a JSON fixture into the simulator's namespaces, objects, typed
 * properties, associations, delays and faults. Small property snippets are wrapped into a full
 * document and read back one at a time, while other tests parse whole documents. A further table
 * holds documents that must be refused with a reason, and the last covers the status codes that
 * faults and connections use. Together they draw the line between numbers that are wrapped to
 * their type and input that is rejected.
 */
#include <gtest/gtest.h>

#include "simulator/fixture_parser.h"
#include "tests/case_name.h"

namespace sim {
namespace {

// Places one property array inside the smallest document that can hold it, so that a case only has
// to state the property itself.
Property OnlyProp(const char* propJson) {
    const std::string json =
        std::string(R"({"namespaces":{"root\\x":{"objects":[{"class":"C","props":[)") + propJson +
        "]}]}}}";
    std::string error;
    auto fixture = ParseFixture(json, &error);
    // This has to be a non-fatal check, since GoogleTest's fatal ones can't be used in a function
    // that returns a value.
    EXPECT_TRUE(fixture) << propJson << ": " << error;
    // Returns an empty property so that the failed fixture is not dereferenced; the caller's own
    // checks then fail and the run goes on.
    if (!fixture) return Property();
    return fixture->namespaces.at(0).objects.at(0).props.at(0);
}

struct ScalarCase {
    const char* json;
    uint16_t vt;
    int64_t integer;
};

void PrintTo(const ScalarCase& c, std::ostream* out) { *out << c.json; }

class SimFixtureScalar : public ::testing::TestWithParam<ScalarCase> {};

// A number keeps only the low bits of its type and is then read with that type's sign. For I4,
// 4294967295 has all 32 bits set and becomes -1, while 4294967296 leaves 0. For I2, -32769 ends in
// the bits 0x7FFF, which is 32767.
TEST_P(SimFixtureScalar, WrapsToTheTypeWidth) {
    const Property prop = OnlyProp(GetParam().json);
    EXPECT_EQ(prop.vt, GetParam().vt) << GetParam().json;
    EXPECT_EQ(prop.scalar.integer, GetParam().integer) << GetParam().json;
}

// BOOL keeps true as 1, not as the -1 of a Windows VARIANT_BOOL. The VT form names the type by
// number and takes its value after an options object; for type 20 the value 4294967296 still comes
// out as 0.
INSTANTIATE_TEST_SUITE_P(Types, SimFixtureScalar,
                         ::testing::Values(ScalarCase{R"(["a","I4",1000000])", kVtI4, 1000000},
                                           ScalarCase{R"(["a","I4",1e3])", kVtI4, 1000},
                                           ScalarCase{R"(["a","I4",4294967295])", kVtI4, -1},
                                           ScalarCase{R"(["a","I4",4294967296])", kVtI4, 0},
                                           ScalarCase{R"(["a","I2",65535])", kVtI2, -1},
                                           ScalarCase{R"(["a","I2",-32769])", kVtI2, 32767},
                                           ScalarCase{R"(["a","UI1",256])", kVtUi1, 0},
                                           ScalarCase{R"(["a","UI1",-1])", kVtUi1, 255},
                                           ScalarCase{R"(["a","BOOL",true])", kVtBool, 1},
                                           ScalarCase{R"(["a","BOOL",false])", kVtBool, 0},
                                           ScalarCase{R"(["a","NULL"])", kVtNull, 0},
                                           ScalarCase{R"(["a","EMPTY"])", kVtEmpty, 0},
                                           ScalarCase{R"(["a","VT",19,{},7])", 19, 7},
                                           ScalarCase{R"(["a","VT",20,{},4294967296])", 20, 0}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.json); });

TEST(SimFixture, ReadsListsInOrder) {
    const Property prop = OnlyProp(R"(["IPAddress","BSTR[]",["10.0.0.1","10.0.0.2"]])");
    // A list is marked by the array flag combined with the element type, so code that compares vt
    // with kVtBstr alone won't match it.
    EXPECT_EQ(prop.vt, kVtArray | kVtBstr);
    ASSERT_EQ(prop.elements.size(), 2u);
    EXPECT_EQ(prop.elements[0].text, "10.0.0.1");
    EXPECT_EQ(prop.elements[1].text, "10.0.0.2");
    // An empty list is valid and is no parse error.
    EXPECT_TRUE(OnlyProp(R"(["x","I4[]",[]])").elements.empty());
}

TEST(SimFixture, ReadsPerSecond) {
    const Property prop = OnlyProp(R"(["NdisReceivesOk","BSTR","100",{"perSecond":250}])");
    // The rate is optional; this fatal check stops the test before an absent one is dereferenced
    // below.
    ASSERT_TRUE(prop.perSecond);
    EXPECT_EQ(*prop.perSecond, 250);
}

TEST(SimFixture, ReadsTheWholeDocument) {
    std::string error;
    // Inside the raw string the doubled backslash is a JSON escape, so the parsed name holds a
    // single one. The compileFile code is a plain negative number, while the others are hex
    // strings.
    auto fixture = ParseFixture(R"({
    "namespaces": {
      "root\\CIMV2": {"objects": [{"class": "A", "path": "A.Id=1", "props": []}]},
      "root\\wmi": {"objects": [], "connect": "0x8004100E"}
    },
    "associations": {"A.Id=1": ["B.Id=2", "C.Id=3"]},
    "async": {"delayMs": 250, "batch": 3},
    "faults": {"execQuery": "0x80041001", "refuseAsync": ["Foo"],
               "status": [["Bar", "0x80041010"]], "compileFile": -2147217407}
  })",
                                &error);
    ASSERT_TRUE(fixture) << error;
    ASSERT_EQ(fixture->namespaces.size(), 2u);
    EXPECT_EQ(fixture->namespaces[0].name, "root\\CIMV2");
    EXPECT_EQ(fixture->namespaces[0].objects[0].path, "A.Id=1");
    EXPECT_EQ(fixture->namespaces[1].connect, 0x8004100Eu);
    EXPECT_EQ(fixture->associations.at("A.Id=1").at(1), "C.Id=3");
    EXPECT_EQ(fixture->delayMs, 250u);
    EXPECT_EQ(fixture->batch, 3u);
    EXPECT_EQ(fixture->faults.execQuery, 0x80041001u);
    EXPECT_EQ(fixture->faults.refuseAsync.at(0), "Foo");
    EXPECT_EQ(fixture->faults.status.at(0).second, 0x80041010u);
    // The signed and hex forms name the same code: -2147217407 + 4294967296 = 2147749889, which is
    // 0x80041001.
    EXPECT_EQ(fixture->faults.compileFile, 0x80041001u);
}

// The object has no path key of its own, so its path comes from the property, and associations can
// refer to it by that.
TEST(SimFixture, TakesThePathFromARelpathProperty) {
    std::string error;
    auto fixture = ParseFixture(
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["__RELPATH","BSTR","A.Id=7"]]}]}}})",
        &error);
    ASSERT_TRUE(fixture) << error;
    EXPECT_EQ(fixture->namespaces[0].objects[0].path, "A.Id=7");
}

TEST(SimFixture, DefaultsAsyncToOneObjectAtOnce) {
    // An empty object is a complete fixture, and a null error pointer is allowed when the reason
    // isn't wanted.
    auto fixture = ParseFixture("{}", nullptr);
    ASSERT_TRUE(fixture);
    // A batch of 0 would deliver nothing, so the default is 1.
    EXPECT_EQ(fixture->batch, 1u);
    EXPECT_EQ(fixture->delayMs, 0u);
}

class SimFixtureMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(SimFixtureMalformed, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(ParseFixture(GetParam(), &error)) << GetParam();
    // Refusal alone is not enough: whoever wrote the fixture needs a reason to find the mistake.
    EXPECT_FALSE(error.empty()) << GetParam();
}

// Values are not converted between JSON types: a quoted number is no I4, a number is no BSTR, and
// a 1 is no BOOL. A real such as 1e19 lies beyond the signed 64-bit limit of about 9.22e18 and is
// refused, whereas 4294967296 fits and is merely wrapped to its type.
INSTANTIATE_TEST_SUITE_P(
    Documents, SimFixtureMalformed,
    ::testing::Values(
        "", "{", "[]", R"({"namespaces":[]})", R"({"namespaces":{"n":{"objects":[{"path":"A"}]}}})",
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["x","I8",1]]}]}}})",
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["x","I4","1"]]}]}}})",
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["x","BSTR",1]]}]}}})",
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["x","BOOL",1]]}]}}})",
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["x","I4[]",[1,"2"]]]}]}}})",
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["x","I4"]]}]}}})",
        R"({"namespaces":{"n":{"connect":"oops"}}})", R"({"faults":{"status":[["x"]]}})",
        // Whole numbers written as reals beyond 64 bits (found by fuzzing).
        R"({"async":{"delayMs":1.4e103}})", R"({"async":{"batch":-9.3e18}})",
        R"({"namespaces":{"n":{"objects":[{"class":"A","props":[["x","I4",1e19]]}]}}})"),
    [](const auto& paramInfo) { return NumberedCaseName(paramInfo.index, paramInfo.param); });

// An absent code means unreadable text; it has to stay distinct from 0, which is a valid code.
struct CodeCase {
    const char* text;
    std::optional<uint32_t> code;
};

// The quotes keep the empty text visible in a failure message.
void PrintTo(const CodeCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class SimFixtureCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SimFixtureCode, Reads) {
    EXPECT_EQ(ParseCode(GetParam().text), GetParam().code) << GetParam().text;
}

// Hex takes either case of the prefix but needs digits after it. 0x1FFFFFFFF needs 33 bits and is
// refused, not cut down to 32. Trailing letters spoil the whole text, so 12abc is not read as 12.
INSTANTIATE_TEST_SUITE_P(Texts, SimFixtureCode,
                         ::testing::Values(CodeCase{"0x8004100E", 0x8004100Eu},
                                           CodeCase{"0X80041010", 0x80041010u}, CodeCase{"0", 0u},
                                           CodeCase{"-2147217407", 0x80041001u},
                                           CodeCase{"0x", std::nullopt}, CodeCase{"", std::nullopt},
                                           CodeCase{"0x1FFFFFFFF", std::nullopt},
                                           CodeCase{"12abc", std::nullopt}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.text); });

}  // namespace
}  // namespace sim

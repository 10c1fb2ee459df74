/*
 * Runs queries against one parsed fixture and checks which objects come back, in what order and
 * with which codes. The fixture is parsed anew for each test; Run then sends a query to the engine
 * with a context and a time, and Paths reduces the result to object paths for comparison. Results
 * hold pointers to objects, and the fixture is a member, so it outlives the results a test makes.
 * A query has two outcomes, hr and asyncStatus, and the second can report an error while the first
 * is 0.
 */
#include <gtest/gtest.h>

#include "simulator/fixture_parser.h"
#include "simulator/query_engine.h"
#include "tests/case_name.h"

namespace sim {
namespace {

// The tests lean on details of this data: the order of the objects, the association to
// Missing.Id=1 that no object answers, the explicit connect code of 0x0, and a Speed that starts
// at 7 and grows by 10 per second. The faults apply to query texts that contain Index or Speed, so
// a new query with either word picks them up.
constexpr char kFixture[] = R"({
  "namespaces": {
    "root\\CIMV2": {"objects": [
      {"class": "Win32_NetworkAdapter", "path": "Win32_NetworkAdapter.DeviceID=\"1\"",
       "props": [["DeviceID", "BSTR", "1"], ["Index", "I4", 1]]},
      {"class": "Win32_NetworkAdapter", "path": "Win32_NetworkAdapter.DeviceID=\"2\"",
       "props": [["DeviceID", "BSTR", "2"], ["Index", "I4", 2], ["Speed", "I4", 7, {"perSecond": 10}]]},
      {"class": "Win32_PnPEntity", "path": "Win32_PnPEntity.DeviceID=\"P2\"", "props": []},
      {"class": "Win32_IRQResource", "path": "Win32_IRQResource.IRQNumber=11", "props": []}
    ]},
    "root\\wmi": {"objects": [], "connect": "0x80041003"},
    "root\\ok": {"objects": [], "connect": "0x0"}
  },
  "associations": {"Win32_NetworkAdapter.DeviceID=\"2\"": [
    "Win32_IRQResource.IRQNumber=11", "Missing.Id=1", "Win32_PnPEntity.DeviceID=\"P2\""]},
  "faults": {"status": [["Index", "0x80041001"]], "refuseAsync": ["Speed"]}
})";

class SimQueryEngine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto parsed = ParseFixture(kFixture, &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // unfilled fixture.
        ASSERT_TRUE(parsed) << error;
        fixture = *parsed;
    }

    // The namespace lookup is dereferenced directly, so kFixture must keep root\CIMV2. The seconds
    // matter just to properties with a perSecond rate.
    QueryResult Run(const char* text, double seconds = 0) {
        const FixtureNamespace& ns = *FindNamespace(&fixture, "\\\\.\\root\\CIMV2");
        return RunQuery(fixture, ns, text, ObjectContext{ns.name, "H"}, seconds);
    }

    static std::vector<std::string> Paths(const QueryResult& result) {
        std::vector<std::string> paths;
        for (const FixtureObject* object : result.objects) paths.push_back(object->path);
        return paths;
    }

    Fixture fixture;
};

using PathList = std::vector<std::string>;

// The server part is dropped and the rest is compared without regard to case. A server with no
// namespace after it finds nothing, and a null fixture is a valid argument that finds nothing
// either.
TEST_F(SimQueryEngine, FindsNamespacesWhateverTheServerAndCase) {
    EXPECT_TRUE(FindNamespace(&fixture, "\\\\.\\root\\cimv2"));
    EXPECT_TRUE(FindNamespace(&fixture, "\\\\SOMEHOST\\ROOT\\CIMV2"));
    EXPECT_TRUE(FindNamespace(&fixture, "root\\CIMV2"));
    EXPECT_FALSE(FindNamespace(&fixture, "\\\\.\\root\\default"));
    EXPECT_FALSE(FindNamespace(&fixture, "\\\\.\\"));
    EXPECT_FALSE(FindNamespace(nullptr, "\\\\.\\root\\CIMV2"));
}

// A connect code of 0x0 behaves like no code at all. A null fixture gives the same code as a
// namespace that is not listed.
TEST_F(SimQueryEngine, ConnectsOrFailsWithTheNamespacesCode) {
    EXPECT_EQ(ConnectResult(&fixture, "\\\\.\\root\\CIMV2"), 0u);
    EXPECT_EQ(ConnectResult(&fixture, "\\\\.\\root\\wmi"), 0x80041003u);
    EXPECT_EQ(ConnectResult(&fixture, "\\\\.\\root\\ok"), 0u);
    EXPECT_EQ(ConnectResult(&fixture, "\\\\.\\root\\nothing"), kWbemInvalidNamespace);
    EXPECT_EQ(ConnectResult(nullptr, "\\\\.\\root\\CIMV2"), kWbemInvalidNamespace);
}

TEST_F(SimQueryEngine, SelectsInFixtureOrder) {
    EXPECT_EQ(
        Paths(Run("select * from win32_networkadapter")),
        (PathList{"Win32_NetworkAdapter.DeviceID=\"1\"", "Win32_NetworkAdapter.DeviceID=\"2\""}));
}

// Values are compared as text, not as numbers: an unquoted 2 matches the string "2" and a quoted
// '1' matches the integer 1, but 01 does not match 1. A property the object lacks matches nothing
// and is no error.
TEST_F(SimQueryEngine, ComparesTheValueText) {
    EXPECT_EQ(Paths(Run("select * from Win32_NetworkAdapter where deviceid=2")),
              (PathList{"Win32_NetworkAdapter.DeviceID=\"2\""}));
    EXPECT_EQ(Paths(Run("select * from Win32_NetworkAdapter where Index = '1'")),
              (PathList{"Win32_NetworkAdapter.DeviceID=\"1\""}));
    EXPECT_TRUE(Run("select * from Win32_NetworkAdapter where Index = 01").objects.empty());
    EXPECT_TRUE(Run("select * from Win32_NetworkAdapter where Nothing = 1").objects.empty());
}

TEST_F(SimQueryEngine, ComparesGrownCountersAsTheyReadNow) {
    // 7 plus 10 per second for 2.5 s is 32, so the filter sees the grown value and not the stored
    // 7.
    EXPECT_EQ(Run("select * from Win32_NetworkAdapter where Speed = 32", 2.5).objects.size(), 1u);
}

// The IRQ resource comes first because the association list says so, although the fixture declares
// it last. The entry without an object is skipped. Unlike class names in a select, the source path
// must match in case.
TEST_F(SimQueryEngine, AssociatorsFollowTheListOrder) {
    EXPECT_EQ(Paths(Run("associators of { Win32_NetworkAdapter.DeviceID=\"2\" }")),
              (PathList{"Win32_IRQResource.IRQNumber=11", "Win32_PnPEntity.DeviceID=\"P2\""}));
    EXPECT_TRUE(Run("associators of {Win32_NetworkAdapter.DeviceID=\"1\"}").objects.empty());
    EXPECT_TRUE(Run("associators of {win32_networkadapter.DeviceID=\"2\"}").objects.empty());
}

struct StatusCase {
    const char* query;
    uint32_t hr;
    uint32_t asyncStatus;
};

void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.query; }

// Takes WithParamInterface rather than TestWithParam, which would bring in a second testing::Test
// base next to the one from SimQueryEngine.
class SimQueryStatus : public SimQueryEngine, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(SimQueryStatus, Reports) {
    const QueryResult result = Run(GetParam().query);
    EXPECT_EQ(result.hr, GetParam().hr) << GetParam().query;
    EXPECT_EQ(result.asyncStatus, GetParam().asyncStatus) << GetParam().query;
}

// A class with no objects reports an invalid class through asyncStatus, while a filter that
// matches none of an existing class's objects reports 0. The Index fault outranks the unknown
// class: Nothing where Index = 3 gives 0x80041001. Associators of an unknown path are an empty
// success, and a text that does not parse fails in hr.
INSTANTIATE_TEST_SUITE_P(
    Queries, SimQueryStatus,
    ::testing::Values(StatusCase{"select * from Win32_PnPEntity", 0, 0},
                      StatusCase{"select * from Win32_PnPEntity where Caption = 'x'", 0, 0},
                      StatusCase{"select * from MSNdis_LinkSpeed", 0, kWbemInvalidClass},
                      StatusCase{"select * from Win32_NetworkAdapter where Index = 3", 0,
                                 0x80041001u},
                      StatusCase{"select * from Nothing where Index = 3", 0, 0x80041001u},
                      StatusCase{"associators of {Nothing}", 0, 0},
                      StatusCase{"select Name from Win32_PnPEntity", kWbemInvalidQuery, 0}),
    [](const auto& paramInfo) { return CaseName(paramInfo.param.query); });

// The substring is matched with its case, so speed does not trigger the entry for Speed.
TEST_F(SimQueryEngine, RefusesAsyncBySubstring) {
    EXPECT_TRUE(RefusesAsync(fixture, "select * from A where Speed = 1"));
    EXPECT_FALSE(RefusesAsync(fixture, "select * from A where speed = 1"));
}

}  // namespace
}  // namespace sim

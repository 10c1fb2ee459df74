// The simulator's fixture reader, then what it serves from whatever it accepted: connections,
// properties in enumeration order, counters long after the start, and the queries of each object.
#include <cstdint>
#include <string>
#include <string_view>

#include "simulator/ascii_case.h"
#include "simulator/fixture_parser.h"
#include "simulator/object_view.h"
#include "simulator/property_value.h"
#include "simulator/query_engine.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// A counter read a year after the fixture was loaded.
constexpr double kLongAfterSeconds = 365.0 * 24 * 3600;

// Asks for everything that one namespace can serve. Several results are dropped on purpose: those
// calls only have to return, whatever the fixture holds.
void Serve(const sim::Fixture& fixture, const sim::FixtureNamespace& ns) {
    // The lookup must also accept the name behind the local machine prefix, as in \\.\name.
    FUZZ_CHECK(sim::FindNamespace(&fixture, "\\\\.\\" + ns.name) != nullptr);
    sim::ConnectResult(&fixture, ns.name);
    const sim::ObjectContext context{ns.name, "HOST"};
    for (const sim::FixtureObject& object : ns.objects) {
        for (bool nonSystemOnly : {false, true}) {
            for (const sim::Property& prop : sim::EnumerationOrder(object, nonSystemOnly)) {
                // Enumeration and lookup have to agree: a property listed in either order must be
                // found by its own name.
                FUZZ_CHECK(sim::LookupProperty(object, prop.name, context).has_value());
                sim::ValueText(sim::ValueAt(prop, kLongAfterSeconds));
            }
        }
        const sim::QueryResult all = sim::RunQuery(fixture, ns, "select * from " + object.className, context, 1);
        // An unfiltered select may return several objects, but each must be of the class asked
        // for, whatever the case of its letters.
        for (const sim::FixtureObject* found : all.objects)
            FUZZ_CHECK(sim::EqualsNoCase(found->className, object.className));
        // The path goes into the query just as the fixture gives it, so the text may be no valid
        // query. The result is therefore not checked.
        sim::RunQuery(fixture, ns, "associators of {" + object.path + "}", context, 1);
        // front() on an empty list is undefined, hence the test first.
        if (!object.props.empty())
            sim::RunQuery(fixture, ns,
                          "select * from " + object.className + " where " + object.props.front().name + " = '1'",
                          context, kLongAfterSeconds);
        sim::RefusesAsync(fixture, object.className);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // The view borrows the input bytes, which have no terminator, so their length must travel with
    // them.
    const auto fixture = sim::ParseFixture(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!fixture) {
        // A refused fixture must come with a reason.
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(fixture->batch >= 1);
    for (const sim::FixtureNamespace& ns : fixture->namespaces) Serve(*fixture, ns);
    return 0;
}

/*
 * Decides connection and query answers from the fixture, without creating any COM object. RunQuery
 * parses the text, collects objects by class or by association, then lets a status fault replace
 * the final asynchronous code. FindNamespace and ConnectResult settle which namespace a request
 * means and whether connecting succeeds. The results point into the fixture, so they are valid
 * only while it is.
 */
#include "simulator/query_engine.h"

#include "simulator/ascii_case.h"
#include "simulator/property_value.h"
#include "simulator/wql_query.h"

namespace sim {
namespace {

// The value is taken at the given time, so a condition on a counter sees its grown value. An
// unknown property, or one that has no text form, does not match. Property names ignore case, but
// the literal must be equal to the letter.
bool Matches(const FixtureObject& object, const WhereClause& where, const ObjectContext& context,
             double seconds) {
    auto prop = LookupProperty(object, where.property, context);
    if (!prop) return false;
    auto text = ValueText(ValueAt(*prop, seconds));
    return text && *text == where.literal;
}

void Select(const FixtureNamespace& ns, const WqlQuery& query, const ObjectContext& context,
            double seconds, QueryResult* result) {
    // Separates a class whose objects all fail the condition, which is a plain empty result, from
    // a class the namespace does not have. The latter sets only asyncStatus and leaves hr at 0.
    bool classSeen = false;
    for (const FixtureObject& object : ns.objects) {
        if (!EqualsNoCase(object.className, query.className)) continue;
        classSeen = true;
        if (!query.where || Matches(object, *query.where, context, seconds))
            result->objects.push_back(&object);
    }
    if (!classSeen) result->asyncStatus = kWbemInvalidClass;
}

void Associators(const Fixture& fixture, const FixtureNamespace& ns, const WqlQuery& query,
                 QueryResult* result) {
    // The object path must equal the key exactly, and an unlisted path yields an empty result, not
    // an error. Objects come in the order of the association list, and a listed path with no
    // object in this namespace is skipped.
    auto list = fixture.associations.find(query.objectPath);
    if (list == fixture.associations.end()) return;
    for (const std::string& path : list->second)
        for (const FixtureObject& object : ns.objects)
            if (object.path == path) result->objects.push_back(&object);
}

}  // namespace

std::string_view LocalNamespace(std::string_view requested) {
    // \\HOST\root\cimv2 becomes root\cimv2, and \\HOST alone becomes an empty view. The result is
    // a view into the argument and must not outlive it.
    if (requested.substr(0, 2) != "\\\\") return requested;
    const size_t end = requested.find('\\', 2);
    return end == std::string_view::npos ? std::string_view() : requested.substr(end + 1);
}

const FixtureNamespace* FindNamespace(const Fixture* fixture, std::string_view requested) {
    if (!fixture) return nullptr;
    const std::string_view local = LocalNamespace(requested);
    for (const FixtureNamespace& ns : fixture->namespaces)
        if (EqualsNoCase(ns.name, local)) return &ns;
    return nullptr;
}

uint32_t ConnectResult(const Fixture* fixture, std::string_view requested) {
    const FixtureNamespace* ns = FindNamespace(fixture, requested);
    if (!ns) return kWbemInvalidNamespace;
    // Only a code with the top bit set makes the connection fail: 0x80041003 is returned, while 1
    // counts as success and gives 0.
    if (ns->connect && (*ns->connect & 0x80000000u)) return *ns->connect;
    return 0;
}

QueryResult RunQuery(const Fixture& fixture, const FixtureNamespace& ns, std::string_view text,
                     const ObjectContext& context, double seconds) {
    QueryResult result;
    auto query = ParseWql(text);
    if (!query) {
        result.hr = kWbemInvalidQuery;
        return result;
    }
    if (query->kind == WqlQuery::Kind::Select)
        Select(ns, *query, context, seconds, &result);
    else
        Associators(fixture, ns, *query, &result);
    // The first substring found in the query wins, and its code replaces even the invalid class
    // status set by Select.
    for (const auto& [substring, code] : fixture.faults.status) {
        if (text.find(substring) != std::string_view::npos) {
            result.asyncStatus = code;
            break;
        }
    }
    return result;
}

bool RefusesAsync(const Fixture& fixture, std::string_view text) {
    for (const std::string& substring : fixture.faults.refuseAsync)
        if (text.find(substring) != std::string_view::npos) return true;
    return false;
}

}  // namespace sim

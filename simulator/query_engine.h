#pragma once
// What the simulated service answers to a connection or a query, decided from the fixture alone.
#include <cstdint>
#include <string_view>
#include <vector>

#include "simulator/fixture.h"
#include "simulator/object_view.h"

namespace sim {

constexpr uint32_t kWbemFailed = 0x80041001;
constexpr uint32_t kWbemNotFound = 0x80041002;
constexpr uint32_t kWbemInvalidNamespace = 0x8004100E;
constexpr uint32_t kWbemInvalidClass = 0x80041010;
constexpr uint32_t kWbemInvalidQuery = 0x80041017;

// Drops a leading \\.\ or \\HOST\ from a namespace text.
std::string_view LocalNamespace(std::string_view requested);

// The namespace a ConnectServer text names, or null; no fixture means no namespace at all.
const FixtureNamespace* FindNamespace(const Fixture* fixture, std::string_view requested);

// 0, or the code ConnectServer fails with.
uint32_t ConnectResult(const Fixture* fixture, std::string_view requested);

struct QueryResult {
    uint32_t hr = 0;  // kWbemInvalidQuery for text outside the subset
    std::vector<const FixtureObject*> objects;
    uint32_t asyncStatus = 0;  // what SetStatus reports at the end of an asynchronous run
};

QueryResult RunQuery(const Fixture& fixture, const FixtureNamespace& ns, std::string_view text,
                     const ObjectContext& context, double seconds);

// faults.refuseAsync: the query text contains one of its substrings.
bool RefusesAsync(const Fixture& fixture, std::string_view text);

}  // namespace sim

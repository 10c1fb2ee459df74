// Query texts: the simulator's WQL reader takes any text, and the statistics query that the program
// writes for any instance name reads back with exactly that name, so no name changes the query.
#include <cstdint>
#include <string>

#include "model/statistics/stats_rules.h"
#include "simulator/wql_query.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool IsIdentifier(const std::string& text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto query = sim::ParseWql(text); query && query->kind == sim::WqlQuery::Kind::Select) {
        FUZZ_CHECK(IsIdentifier(query->className));
        if (query->where) FUZZ_CHECK(IsIdentifier(query->where->property));
    }
    std::size_t length = 0;
    if (sim::UnquoteLiteral(text, &length)) FUZZ_CHECK(length >= 2 && length <= text.size());

    const auto sample = sim::ParseWql(StatisticsQuery("MSNdis_LinkSpeed", text));
    FUZZ_CHECK(sample && sample->kind == sim::WqlQuery::Kind::Select && sample->className == "MSNdis_LinkSpeed");
    FUZZ_CHECK(sample->where && sample->where->property == "InstanceName" && sample->where->literal == text);
    return 0;
}

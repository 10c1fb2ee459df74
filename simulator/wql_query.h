#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct WhereClause {
    std::string property;
    std::string literal;  // unescaped
};

// The subset of WQL the simulator answers: "select * from CLASS [where PROP = LITERAL]" and
// "associators of {RELPATH}". Keywords are case-insensitive.
struct WqlQuery {
    enum class Kind { Select, Associators };
    Kind kind = Kind::Select;
    std::string className;
    std::optional<WhereClause> where;
    std::string objectPath;  // associators: outer blanks trimmed
};

// Nothing for any text outside the subset.
std::optional<WqlQuery> ParseWql(std::string_view text);

// A quoted literal starting at `text[0]` (a ' or "): its unescaped value and the length it took.
// Backslash escapes only \\, \' and \".
std::optional<std::string> UnquoteLiteral(std::string_view text, size_t* length);

}  // namespace sim

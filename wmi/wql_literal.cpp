/*
 * Builds a quoted query literal in one pass over the bytes.
 */
#include "wmi/wql_literal.h"

std::string WqlStringLiteral(const std::string& text) {
    std::string literal;
    // Covers the two outer quotes; each escape needs one byte more.
    literal.reserve(text.size() + 2);
    literal.push_back('\'');
    for (const char c : text) {
        if (c == '\\' || c == '\'') literal.push_back('\\');
        literal.push_back(c);
    }
    literal.push_back('\'');
    return literal;
}

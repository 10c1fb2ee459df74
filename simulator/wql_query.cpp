/*
 * Parses the small part of WQL that the simulator answers. ParseWql skips leading blanks, reads
 * the first keyword and hands the same Scanner, now past that word, to ParseSelect or
 * ParseAssociators. These consume the text strictly from left to right and give up with nullopt at
 * the first mismatch, so no partly filled query gets out.
 */
#include "simulator/wql_query.h"

#include "simulator/ascii_case.h"

namespace sim {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}

// Holds a view, so the text must outlive the scanner. A failed Char, Keyword or Identifier leaves
// the position alone, and `pos_` never passes the end, which keeps the subtraction in Keyword from
// wrapping.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // True when at least one blank was skipped.
    bool Blanks() {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        return pos_ > start;
    }

    bool Char(char c) {
        if (pos_ >= text_.size() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }

    // A keyword must not run on into an identifier.
    bool Keyword(std::string_view word) {
        if (text_.size() - pos_ < word.size() ||
            !EqualsNoCase(text_.substr(pos_, word.size()), word))
            return false;
        const size_t end = pos_ + word.size();
        if (end < text_.size() && IsIdentChar(text_[end])) return false;
        pos_ = end;
        return true;
    }

    std::optional<std::string> Identifier() {
        if (pos_ >= text_.size() || !IsIdentStart(text_[pos_])) return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A bare literal ends at a blank or a quote, so `7'x'` yields `7` and ParseSelect then rejects
    // the leftover. An unterminated quoted one yields nullopt with the position unmoved, because
    // `length` stays 0.
    std::optional<std::string> Literal() {
        if (pos_ >= text_.size()) return std::nullopt;
        if (text_[pos_] == '\'' || text_[pos_] == '"') {
            size_t length = 0;
            auto value = UnquoteLiteral(text_.substr(pos_), &length);
            pos_ += length;
            return value;
        }
        const size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '\'' &&
               text_[pos_] != '"')
            ++pos_;
        if (pos_ == start) return std::nullopt;
        return std::string(text_.substr(start, pos_ - start));
    }

    bool AtEnd() const { return pos_ == text_.size(); }
    std::string_view Rest() const { return text_.substr(pos_); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<WqlQuery> ParseSelect(Scanner& in) {
    WqlQuery query;
    in.Blanks();
    if (!in.Char('*')) return std::nullopt;
    in.Blanks();
    if (!in.Keyword("from") || !in.Blanks()) return std::nullopt;
    auto className = in.Identifier();
    if (!className) return std::nullopt;
    query.className = *className;
    // Remembered because a blank is optional at the end of the text but required before "where".
    // By contrast none is needed around the star: `select*from X` parses.
    const bool blank = in.Blanks();
    if (in.AtEnd()) return query;
    if (!blank || !in.Keyword("where") || !in.Blanks()) return std::nullopt;
    auto property = in.Identifier();
    if (!property) return std::nullopt;
    in.Blanks();
    if (!in.Char('=')) return std::nullopt;
    in.Blanks();
    auto literal = in.Literal();
    if (!literal) return std::nullopt;
    in.Blanks();
    if (!in.AtEnd()) return std::nullopt;
    query.where = WhereClause{*property, *literal};
    return query;
}

std::optional<WqlQuery> ParseAssociators(Scanner& in) {
    if (!in.Blanks() || !in.Keyword("of")) return std::nullopt;
    in.Blanks();
    const std::string_view rest = Trim(in.Rest());
    // The size check protects front() and back() from an empty text. Only the outermost braces are
    // stripped, and `{}` passes with an empty path.
    if (rest.size() < 2 || rest.front() != '{' || rest.back() != '}') return std::nullopt;
    WqlQuery query;
    query.kind = WqlQuery::Kind::Associators;
    query.objectPath = std::string(Trim(rest.substr(1, rest.size() - 2)));
    return query;
}

}  // namespace

// Writes `*length` only on success, and counts both quotes and the backslashes: `'a\'b'` gives the
// value `a'b` and a length of 6. Text after the closing quote is left to the caller.
std::optional<std::string> UnquoteLiteral(std::string_view text, size_t* length) {
    if (text.empty() || (text[0] != '\'' && text[0] != '"')) return std::nullopt;
    const char quote = text[0];
    std::string value;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == quote) {
            *length = i + 1;
            return value;
        }
        if (c == '\\') {
            if (i + 1 >= text.size()) return std::nullopt;
            const char escaped = text[++i];
            // Other escapes fail the whole literal, so a path inside one must double its
            // backslashes.
            if (escaped != '\\' && escaped != '\'' && escaped != '"') return std::nullopt;
            value += escaped;
        } else {
            value += c;
        }
    }
    return std::nullopt;
}

std::optional<WqlQuery> ParseWql(std::string_view text) {
    Scanner in(text);
    in.Blanks();
    if (in.Keyword("select")) return ParseSelect(in);
    if (in.Keyword("associators")) return ParseAssociators(in);
    return std::nullopt;
}

}  // namespace sim

/*
 * Joins fields into CSV records, quoting only the fields that need it.
 */
#include "ctl/csv.h"

std::string CsvField(const std::string& text) {
    // Blanks inside a field need no quotes: "a b" stays as it is, " a" is quoted. The empty test
    // guards front() and back().
    const bool edgeBlank = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    if (text.find_first_of(",\"\r\n") == std::string::npos && !edgeBlank) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string CsvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record.push_back(',');
        record += CsvField(fields[i]);
    }
    return record + "\r\n";
}

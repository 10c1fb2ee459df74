#pragma once
// CSV output (RFC 4180): fields separated by commas, quoted where they must be, one record a line.
#include <string>
#include <vector>

// The field as it stands, or between double quotes with its quotes doubled when it holds a comma, a
// quote, a line break or blanks at either end.
std::string CsvField(const std::string& text);
std::string CsvRecord(const std::vector<std::string>& fields);

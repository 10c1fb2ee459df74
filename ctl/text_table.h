#pragma once
// Human output: rows of cells in aligned columns, two blanks apart; the last column is not padded.
#include <string>
#include <vector>

using TableRow = std::vector<std::string>;

// Widths count characters, not bytes, of UTF-8 text. A cell holding line feeds continues on the
// following lines in its own column.
std::string FormatTable(const std::vector<TableRow>& rows);

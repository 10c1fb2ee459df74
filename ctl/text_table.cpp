/*
 * Lays out rows of cells in two passes: the first splits each cell into lines and finds the widest
 * line of every column, the second writes the rows with that padding. Both passes measure with
 * Characters, so the padding matches the widths.
 */
#include "ctl/text_table.h"

#include <algorithm>

namespace {

constexpr std::size_t kColumnGap = 2;

// Characters of UTF-8 text: every byte but the continuation bytes.
std::size_t Characters(const std::string& text) {
    // A continuation byte has the form 10xxxxxx. In a two-byte character C3 A9, only C3 is
    // counted, which makes one.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

std::vector<std::string> Lines(const std::string& cell) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = cell.find('\n', start);
        lines.push_back(cell.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // A line feed at the very end opens no further line: "a\nb\n" gives two lines. An empty
        // cell still gives one empty line.
        if (end == std::string::npos || end + 1 == cell.size()) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string FormatTable(const std::vector<TableRow>& rows) {
    std::vector<std::size_t> widths;
    std::vector<std::vector<std::vector<std::string>>> cells;
    for (const TableRow& row : rows) {
        cells.emplace_back();
        for (std::size_t column = 0; column < row.size(); ++column) {
            cells.back().push_back(Lines(row[column]));
            // Rows may differ in length; a column gets its width entry when the first row reaches
            // it.
            if (widths.size() <= column) widths.push_back(0);
            for (const std::string& line : cells.back().back())
                widths[column] = std::max(widths[column], Characters(line));
        }
    }
    std::string text;
    for (const auto& row : cells) {
        std::size_t height = 0;
        for (const auto& cell : row) height = std::max(height, cell.size());
        for (std::size_t lineIndex = 0; lineIndex < height; ++lineIndex) {
            std::string line;
            for (std::size_t column = 0; column < row.size(); ++column) {
                const std::string part = lineIndex < row[column].size() ? row[column][lineIndex] : "";
                line += part;
                // The subtraction cannot wrap below zero, since the column's width is the maximum
                // over these same lines.
                if (column + 1 < row.size()) line.append(widths[column] - Characters(part) + kColumnGap, ' ');
            }
            // Empty trailing cells would leave blanks at the end of the line.
            line.erase(line.find_last_not_of(' ') + 1);
            // A line of blanks alone is empty by now: find_last_not_of gave npos, and npos + 1
            // wraps to 0.
            text += line + "\n";
        }
    }
    return text;
}

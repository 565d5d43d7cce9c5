/*
 * Parses delimited text into cells, with the separator, the quote character and the marker for a
 * line break inside a cell chosen by the caller. The input is first cut into lines and SplitLine
 * then turns each line into a row; the other forms rearrange the rows into a map or one flat list.
 * Because lines are cut before quotes are looked at, a quoted cell cannot span lines, so a break
 * within a cell has to be written as the marker.
 */
#include "support/MyCSV.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Lines as a text reader gives them: "\r\n", "\r" and "\n" each end a line, and a break at the very
// end does not start another (empty) line.
std::vector<std::string_view> splitLines(std::string_view input) {
    // Left in place, the mark would become part of the first cell and keep a quote there from
    // opening it.
    if (input.starts_with(kByteOrderMark)) input.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < input.size()) {
        const char c = input[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(input.substr(start, i - start));
            i += (c == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Adds a last line that has no break: "a\nb" gives two lines. "a\n\n" gives "a" and one empty
    // line.
    if (start < input.size()) lines.push_back(input.substr(start));
    return lines;
}

// Every occurrence of `from` in the cell becomes `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text matches without moving on, so the loop below would never end.
    if (from.empty()) return std::string(text);
    std::string result;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        result.append(text.substr(start, at - start));
        result.append(to);
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

}  // namespace

MyCSV::Row MyCSV::SplitLine(std::string_view line, char charComma, char charQuotationMarks,
                            std::string_view charCarriageReturnInCell) {
    // Scans once with two states, inside and outside quotes. The line a,"b,""c""" gives the cells
    // a and b,"c". At least one cell comes back, so an empty line is a row with one empty cell.
    Row cells;
    std::string cell;
    bool isInsideQuotes = false;
    bool isCellStart = true;
    auto finishCell = [&] {
        cells.push_back(replaceAll(cell, charCarriageReturnInCell, "\n"));
        cell.clear();
        isCellStart = true;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (isInsideQuotes) {
            if (c != charQuotationMarks) {
                cell += c;
            } else if (i + 1 < line.size() && line[i + 1] == charQuotationMarks) {
                cell += c;  // a doubled quote is one quote
                ++i;
            } else {
                isInsideQuotes = false;
            }
        } else if (c == charComma) {
            finishCell();
            // Skips the reset of isCellStart below, so the next character still counts as the
            // start of a cell.
            continue;
        } else if (c == charQuotationMarks && isCellStart) {
            // A quote opens a quoted part only as the first character of a cell; in ab"c it is
            // ordinary text.
            isInsideQuotes = true;
        } else {
            cell += c;
        }
        isCellStart = false;
    }
    // The last cell has no separator after it, so "a," ends with an empty cell.
    finishCell();
    return cells;
}

std::vector<MyCSV::Row> MyCSV::DeserializeByRow(std::string_view input, bool isIgnoreFirstRow, char charComma,
                                                char charQuotationMarks,
                                                std::string_view charCarriageReturnInCell) {
    std::vector<Row> rows;
    const std::vector<std::string_view> lines = splitLines(input);
    for (size_t i = isIgnoreFirstRow ? 1 : 0; i < lines.size(); ++i)
        rows.push_back(SplitLine(lines[i], charComma, charQuotationMarks, charCarriageReturnInCell));
    return rows;
}

std::map<std::string, MyCSV::Row> MyCSV::DeserializeByRowAndRowName(
    std::string_view input, bool isIgnoreFirstRow, char charComma, char charQuotationMarks,
    std::string_view charCarriageReturnInCell) {
    std::map<std::string, Row> table;
    for (Row& row :
         DeserializeByRow(input, isIgnoreFirstRow, charComma, charQuotationMarks, charCarriageReturnInCell)) {
        // Taking the front needs no check, since SplitLine returns at least one cell.
        std::string key = std::move(row.front());
        row.erase(row.begin());
        // When two rows share a first cell, the later one replaces the earlier.
        table[std::move(key)] = std::move(row);
    }
    return table;
}

std::vector<std::string> MyCSV::DeserializeByCell(std::string_view input, bool isIgnoreFirstRow,
                                                  char charComma, char charQuotationMarks,
                                                  std::string_view charCarriageReturnInCell) {
    // Row boundaries are lost here, and a blank line adds one empty cell.
    std::vector<std::string> cells;
    for (Row& row :
         DeserializeByRow(input, isIgnoreFirstRow, charComma, charQuotationMarks, charCarriageReturnInCell))
        for (std::string& cell : row)
            cells.push_back(std::move(cell));
    return cells;
}

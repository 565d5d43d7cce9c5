#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The small comma-separated-values reader behind the localization table and the word list. One row per
// line (any line-break form ends a line, so a cell never spans lines); a cell may be quoted so that it
// holds commas, and the two characters backslash and n inside a cell stand for a line break.
//
// A quote opens quoting only at the start of a cell; inside quotes a doubled quote is one quote and a
// single one closes quoting; anywhere else a quote is an ordinary character ("5\" disk" stays one cell).
// A leading byte-order mark is dropped, so it never sticks to the first cell.
class MyCSV {
  public:
    using Row = std::vector<std::string>;

    // First cell of each row to its other cells; a later row with the same key replaces an earlier one.
    static std::map<std::string, Row> DeserializeByRowAndRowName(
        std::string_view input, bool isIgnoreFirstRow = false, char charComma = ',',
        char charQuotationMarks = '"', std::string_view charCarriageReturnInCell = "\\n");
    // Every row as its cells; an empty line is a row of one empty cell.
    static std::vector<Row> DeserializeByRow(std::string_view input, bool isIgnoreFirstRow = false,
                                             char charComma = ',', char charQuotationMarks = '"',
                                             std::string_view charCarriageReturnInCell = "\\n");
    // All cells of all rows in one list, row by row.
    static std::vector<std::string> DeserializeByCell(std::string_view input, bool isIgnoreFirstRow = false,
                                                      char charComma = ',', char charQuotationMarks = '"',
                                                      std::string_view charCarriageReturnInCell = "\\n");

    // The cells of one line.
    static Row SplitLine(std::string_view line, char charComma = ',', char charQuotationMarks = '"',
                         std::string_view charCarriageReturnInCell = "\\n");
};

/*
 * Checks the CSV reader from the smallest unit up: one line into cells, a text into rows, a text
 * into a flat list of cells, and rows keyed by their first cell. A table of lines covers quoting,
 * and the tests after it cover line breaks, the header, the byte-order mark and other separators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MyCSV.h"

namespace {

struct LineCase {
    const char* what;
    std::string line;
    std::vector<std::string> cells;
};

// Each line with the cells it must give.
const LineCase kLines[] = {
    {"plain cells split at commas", "a,b,c", {"a", "b", "c"}},
    {"a quoted comma stays inside its cell", "KEY,\"one, two\",x", {"KEY", "one, two", "x"}},
    {"backslash n is a line break", "K,first\\nsecond", {"K", "first\nsecond"}},
    {"a doubled quote inside quotes is one quote", "\"Say \"\"hi\"\"\"", {"Say \"hi\""}},
    {"a quote inside an unquoted cell is an ordinary character", "5\" disk,x,y", {"5\" disk", "x", "y"}},
    {"text after a closing quote joins the cell", "\"ab\"cd,e", {"abcd", "e"}},
    {"an empty line is one empty cell", "", {""}},
    {"a trailing comma leaves an empty last cell", "a,", {"a", ""}},
    {"empty cells between commas", ",,", {"", "", ""}},
    {"an unclosed quote runs to the end of the line", "\"a,b", {"a,b"}},
};

}  // namespace

TEST(MyCSVTest, SplitsEachLineIntoItsCells) {
    for (const LineCase& test : kLines) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(MyCSV::SplitLine(test.line), test.cells);
    }
}

TEST(MyCSVTest, RowsFollowEveryLineBreakFormAndSkipTheHeaderWhenAsked) {
    // Mixes the three line break forms. "\r\n" counts as one break and adds no empty row, "\n\n"
    // leaves a row of one empty cell, and the break at the very end opens no further row.
    const std::string input = "h1,h2\r\na,1\rb,2\n\nc,3\n";
    const std::vector<MyCSV::Row> rows = MyCSV::DeserializeByRow(input);
    const std::vector<MyCSV::Row> expected = {{"h1", "h2"}, {"a", "1"}, {"b", "2"}, {""}, {"c", "3"}};
    EXPECT_EQ(rows, expected);
    const std::vector<MyCSV::Row> withoutHeader = MyCSV::DeserializeByRow(input, true);
    EXPECT_EQ(withoutHeader, std::vector<MyCSV::Row>(expected.begin() + 1, expected.end()));
    EXPECT_TRUE(MyCSV::DeserializeByRow("").empty());
}

TEST(MyCSVTest, ByteOrderMarkDoesNotStickToTheFirstCell) {
    // The literal is split because a hex escape takes in all hex digits that follow it: "bad"
    // would be read as part of \xBF.
    const std::vector<std::string> cells = MyCSV::DeserializeByCell(
        "\xEF\xBB\xBF"
        "bad,worse");
    EXPECT_EQ(cells, (std::vector<std::string>{"bad", "worse"}));
}

TEST(MyCSVTest, KeyedRowsTakeTheLastRowOfAKeyAndAnEmptyLineGivesTheEmptyKey) {
    // Five lines give four keys, since "A" comes twice. The key is taken out of its row, so "B"
    // alone leaves an empty row.
    const auto table = MyCSV::DeserializeByRowAndRowName("KEY,English\nA,first\n\nA,second\nB\n");
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table.at("KEY"), (MyCSV::Row{"English"}));
    EXPECT_EQ(table.at("A"), (MyCSV::Row{"second"}));
    EXPECT_TRUE(table.at("").empty());
    EXPECT_TRUE(table.at("B").empty());
    EXPECT_FALSE(MyCSV::DeserializeByRowAndRowName("KEY,English\nA,x", true).contains("KEY"));
}

TEST(MyCSVTest, OtherSeparatorsQuotesAndBreakMarks) {
    // The semicolon between the single quotes stays in its cell, and the "|" mark turns into a
    // line break inside the last cell instead of starting a new row.
    const auto rows = MyCSV::DeserializeByRow("a;'b;c';d|e", false, ';', '\'', "|");
    EXPECT_EQ(rows, (std::vector<MyCSV::Row>{{"a", "b;c", "d\ne"}}));
}

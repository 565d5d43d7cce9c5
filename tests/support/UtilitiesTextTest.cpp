/*
 * Pins down the exact output of the text helpers: times, grouped numbers, shortened strings,
 * whitespace and accent cleanup, macro replacement and list printing. Tests with many inputs keep
 * them as rows of a local table, and one loop runs the helper on each row and prints its input on
 * failure, so a broken row can be told from its neighbours. The tests share no state and can run
 * in any order. The last one also checks that the log functions write the same list text at their
 * own level.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/MyExtension.h"
#include "support/MyUtilities.h"

using Format = MyUtilities::ETimeFormat;

// Flexibility picks the shortest layout that holds the time, but never less than minutes and
// seconds. In a fixed layout the leading field takes whatever larger units have no field: 90061
// seconds as HH_MM_SS is 25 hours, 1 minute and 1 second, not a day and an hour. Negative times
// count as zero.
TEST(ConvertSecondsToTimeString, WritesTwoDigitFieldsPerFormat) {
    struct Case {
        int seconds;
        Format format;
        const char* text;
    };
    // The pairs 3599/3600 and 86399/86400 sit on both sides of the points where Flexibility gains
    // a field. The largest int splits into 24855 days (2147472000 seconds) and 11647 seconds,
    // which is 03:14:07.
    const Case cases[] = {
        {59, Format::Flexibility, "00:59"},
        {0, Format::Flexibility, "00:00"},
        {-5, Format::Flexibility, "00:00"},
        {-5, Format::DD_HH_MM_SS, "00:00:00:00"},
        {3599, Format::Flexibility, "59:59"},
        {3600, Format::Flexibility, "01:00:00"},
        {3725, Format::Flexibility, "01:02:05"},
        {86399, Format::Flexibility, "23:59:59"},
        {86400, Format::Flexibility, "01:00:00:00"},
        {90061, Format::Flexibility, "01:01:01:01"},
        {864000, Format::DD_HH_MM_SS, "10:00:00:00"},
        {8640000, Format::DD_HH_MM_SS, "100:00:00:00"},
        {59, Format::DD_HH_MM_SS, "00:00:00:59"},
        {90061, Format::HH_MM_SS, "25:01:01"},
        {3725, Format::MM_SS, "62:05"},
        {61, Format::HH_MM_SS, "00:01:01"},
        {2147483647, Format::Flexibility, "24855:03:14:07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::ConvertSecondsToTimeString(c.seconds, c.format), c.text)
            << c.seconds << " seconds, format " << static_cast<int>(c.format);
}

TEST(AddThousandSeparator, GroupsDigitsInTheGivenFormat) {
    const MyNumberFormat invariant;
    const MyNumberFormat german{".", ",", "\3"};
    // Group sizes are character values, not digits, counted from the right, and the last one
    // repeats. With 3 then 2, 123456789 splits off 789, then 56, 34 and 12.
    const MyNumberFormat indian{",", ".", "\3\2"};
    struct Case {
        std::int64_t number;
        const MyNumberFormat* format;
        const char* text;
    };
    // INT64_MIN has no positive counterpart in 64 signed bits, so a helper that simply negated the
    // number before grouping would overflow on that row.
    const Case cases[] = {
        {0, &invariant, "0"},
        {999, &invariant, "999"},
        {1000, &invariant, "1,000"},
        {-1234567, &invariant, "-1,234,567"},
        {1234567890123, &invariant, "1,234,567,890,123"},
        {INT64_MIN, &invariant, "-9,223,372,036,854,775,808"},
        {1234567, &german, "1.234.567"},
        {123456789, &indian, "12,34,56,789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::AddThousandSeparator(c.number, *c.format), c.text) << c.number;
}

TEST(AddThousandSeparator, FloatsRoundHalfAwayFromZeroWithOptionalTwoDecimals) {
    const MyNumberFormat invariant;
    const MyNumberFormat german{".", ",", "\3"};
    struct Case {
        float number;
        bool decimals;
        const MyNumberFormat* format;
        const char* text;
    };
    // 1234.5, -2.5 and 0.125 are exact in binary, so they are true ties; rounding half to even
    // would give -2 and 0.12 for the last two. Scaling 0.145f by 100 in single precision lands on
    // 14.5 and would print 0.15, so that row also guards the precision of the scaling.
    const Case cases[] = {
        {1234.5f, false, &invariant, "1,235"},      {1234.4f, false, &invariant, "1,234"},
        {-2.5f, false, &invariant, "-3"},           {1234567.25f, true, &invariant, "1,234,567.25"},
        {0.125f, true, &invariant, "0.13"},          // exactly half: away from zero
        {0.145f, true, &invariant, "0.14"},          // this float is a little below 0.145
        {0.115f, true, &invariant, "0.12"},          // and this one a little above 0.115
        {999.99506f, true, &invariant, "1,000.00"},  // carries into a new group
        {-0.001f, true, &invariant, "0.00"},         // no negative zero
        {1234.5f, true, &german, "1.234,50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::AddThousandSeparator(c.number, c.decimals, *c.format), c.text) << c.number;
}

TEST(AddThousandSeparator, WithoutAFormatFollowsThePlatform) {
    const MyNumberFormat& platform = MyNumberFormat::Platform();
    // The platform's separators vary, so no literal text is expected here. An empty separator
    // would let the comparisons below pass without any grouping.
    EXPECT_FALSE(platform.groupSeparator.empty());
    EXPECT_EQ(MyUtilities::AddThousandSeparator(std::int64_t{9876543}),
              MyUtilities::AddThousandSeparator(std::int64_t{9876543}, platform));
    EXPECT_EQ(MyUtilities::AddThousandSeparator(9876.5f, true),
              MyUtilities::AddThousandSeparator(9876.5f, true, platform));
}

TEST(LimitStringLength, CutsToTheLengthWithTheSuffixAndNoTrailingSpace) {
    struct Case {
        const char* text;
        size_t length;
        const char* suffix;
        const char* expected;
    };
    // The limit includes the suffix: a limit of 6 with ".." leaves four letters, "Abcd..". A limit
    // of 9 keeps "Hello " before the trim, so the result is only 8 long. Text that just fits, 11
    // of 11, gets no suffix.
    const Case cases[] = {
        {"Hello world", 8, "...", "Hello..."},  // the cut "Hello " loses its trailing space
        {"Hello world", 11, "...", "Hello world"},
        {"Hello world", 20, "...", "Hello world"},
        {"Hello world", 9, "...", "Hello..."},
        {"Abcdefghij", 6, "..", "Abcd.."},
        {"Abcdefghij", 2, "...", "..."},            // too short for any text: the suffix alone
        {"Tiến lên miền Nam", 8, "…", "Tiến lê…"},  // counts characters, not bytes
        {"", 3, "...", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::LimitStringLength(std::string(c.text), c.length, c.suffix), c.expected)
            << c.text << " / " << c.length;
    EXPECT_EQ(MyUtilities::LimitStringLength(nullptr, 5), "");
}

TEST(TextCleanup, WhitespaceAndQuotes) {
    // A run of two or more whitespace characters becomes one space, even at the end, while the
    // lone newline survives.
    EXPECT_EQ(MyUtilities::NormalizeWhitespaces("a  b\t\t c\nd  "), "a b c\nd ");
    EXPECT_EQ(MyUtilities::NormalizeWhitespaces("one\ttab"), "one\ttab");  // a single one stays as it is
    // Only the spaces go here; the tab stays.
    EXPECT_EQ(MyUtilities::RemoveWhitespaces(" a b\tc "), "ab\tc");
    EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\"quoted\""), "quoted");
    EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\"\""), "");
    // A lone mark is both the first and the last character, yet it is no pair and must stay.
    EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\""), "\"");
    EXPECT_EQ(MyUtilities::RemoveQuotationMarks("\"half"), "\"half");
}

TEST(ConvertAccentedStringToAsciiString, MapsAccentsAndDropsTheRest) {
    struct Case {
        const char* text;
        bool vietnameseOnly;
        const char* expected;
    };
    // Spaces and digits pass through, and a dropped character leaves no placeholder.
    const Case cases[] = {
        {"Đặng 2", false, "Dang 2"},
        {"Nguyễn Văn Ơn", true, "Nguyen Van On"},
        {"cơm phở", true, "com pho"},  // "ơ" maps like its capital "Ơ"
        {"Ä Ç Ñ ß þ ð ÿ", false, "A C N B p d y"},
        {"Ä Ç Ñ ß", true, "   "},  // only Vietnamese letters map; others are dropped
        {"a-b_c!?", false, "abc"},
        {"日本 x", false, " x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::ConvertAccentedStringToAsciiString(c.text, c.vietnameseOnly), c.expected)
            << c.text;
}

TEST(ReplaceTextMacros, ReplacesKnownAndMissingKeys) {
    // An empty value is still a known key: it must vanish from the text instead of being reported
    // as missing.
    const std::map<std::string, std::string> macros = {{"name", "Ann"}, {"gold", "1,500"}, {"empty", ""}};
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"Hi {name}, you have {gold} gold", "Hi Ann, you have 1,500 gold"},
        {"{name}{name}", "AnnAnn"},
        {"{level}", "[level_missing]"},
        {"x{empty}y", "xy"},
        {"{}", "[_missing]"},
        {"no macros", "no macros"},
        {"", ""},
        {"} stray", "} stray"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::ReplaceTextMacros(c.input, macros), c.expected) << c.input;
    EXPECT_EQ(MyUtilities::ReplaceTextMacros("<name>", macros, '<', '>'), "Ann");
}

TEST(ReplaceTextMacros, EndsOnValuesThatNameMacrosAndOnAnOpenTail) {
    struct Case {
        std::map<std::string, std::string> macros;
        const char* input;
        const char* expected;
    };
    // Replaced text is not scanned again; otherwise the first two rows would never finish.
    const Case cases[] = {
        {{{"a", "x{a}"}}, "{a}", "x{a}"},  // a value holding its own macro is not expanded again
        {{{"a", "{b}"}, {"b", "{a}"}}, "{a} {b}", "{b} {a}"},  // two values naming each other
        {{{"a", "1"}}, "total {a", "total 1"},                 // an open tail is replaced once
        {{}, "total {gold", "total [gold_missing]"},
        {{{"a", "{a"}}, "{a", "{a"},
        {{{"a", "1"}}, "{a{a}", "[a{a_missing]"},  // the key runs to the first closing brace
        {{{"a", "1"}}, "{", "[_missing]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MyUtilities::ReplaceTextMacros(c.input, c.macros), c.expected) << c.input;
}

TEST(ListTexts, NullEmptyAndNested) {
    const std::vector<int> numbers = {1, -2, 30};
    // A vector of bool hands out proxy objects instead of references to bool, so it needs checking
    // apart from the int lists.
    const std::vector<bool> flags = {true, false};
    const std::vector<std::vector<int>> rows = {{1, 2}, {}, {3}};
    EXPECT_EQ(MyUtilities::ToString(numbers), "[1,-2,30]");
    EXPECT_EQ(MyUtilities::ToString(flags), "[True,False]");
    EXPECT_EQ(MyUtilities::ToString(rows), "[[1,2],[],[3]]");
    EXPECT_EQ(MyUtilities::ToString(std::vector<int>{}), "[]");
    // The cast gives the null pointer an element type, which a bare nullptr lacks. Null prints
    // differently from an empty list.
    EXPECT_EQ(MyUtilities::ToString(static_cast<const std::vector<int>*>(nullptr)), "null");
    EXPECT_EQ(MyUtilities::ToString(static_cast<const std::vector<bool>*>(nullptr)), "null");

    // The capture has to exist before the log calls below, or their lines would be missed.
    platform::LogCapture logs;
    MyExtension::Log(numbers);
    MyExtension::LogWarning(flags);
    MyExtension::LogError(rows);
    // Comparing whole vectors also proves that one line, and no more, was logged at this level.
    EXPECT_EQ(logs.lines(platform::LogLevel::Info), (std::vector<std::string>{"[1,-2,30]"}));
    EXPECT_EQ(logs.lines(platform::LogLevel::Warning), (std::vector<std::string>{"[True,False]"}));
    EXPECT_EQ(logs.lines(platform::LogLevel::Error), (std::vector<std::string>{"[[1,2],[],[3]]"}));
}

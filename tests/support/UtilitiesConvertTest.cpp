/*
 * Checks the conversions between text, number lists, vectors, JSON values and streams. The parsers
 * return an optional, and the tests hold them to an all-or-nothing rule: one bad piece makes the
 * whole result nullopt, while an empty text is a valid empty list. Number lists are also written
 * to text and read back to show that floats survive the trip. The JSON tests accept numbers and
 * numeric strings alike, because elements are judged by their text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "support/MyUtilities.h"

using nlohmann::json;
using platform::Vec2;
using platform::Vec3;

// The values sit at the limits of their types, such as -128 and 127 for a signed byte. Spaces
// around a piece and a leading plus sign are accepted, as " 30 " and "+4" show.
TEST(ConvertStringToArrays, ParsesEveryPieceOfEachNumberKind) {
    EXPECT_EQ(MyUtilities::ConvertStringToIntArray("1,-2, 30 ,+4", ','), (std::vector<int>{1, -2, 30, 4}));
    EXPECT_EQ(MyUtilities::ConvertStringToUIntArray("4000000000", ','), (std::vector<unsigned>{4000000000u}));
    EXPECT_EQ(MyUtilities::ConvertStringToByteArray("0|255|7", '|'), (std::vector<std::uint8_t>{0, 255, 7}));
    EXPECT_EQ(MyUtilities::ConvertStringToSByteArray("-128;127", ';'), (std::vector<std::int8_t>{-128, 127}));
    EXPECT_EQ(MyUtilities::ConvertStringToShortArray("-32768 32767", ' '),
              (std::vector<std::int16_t>{-32768, 32767}));
    EXPECT_EQ(MyUtilities::ConvertStringToUShortArray("65535", ','), (std::vector<std::uint16_t>{65535}));
    EXPECT_EQ(MyUtilities::ConvertStringToFloatArray("1.5,-2,3e2", ','),
              (std::vector<float>{1.5f, -2.0f, 300.0f}));
    EXPECT_EQ(MyUtilities::ConvertStringToDoubleArray("0.1,2.25", ','), (std::vector<double>{0.1, 2.25}));
    // No text means no pieces, which is an empty vector and not a failure. An empty piece between
    // two separators, as in "1,,3", is a failure.
    EXPECT_EQ(MyUtilities::ConvertStringToIntArray("", ','), std::vector<int>{});
}

TEST(ConvertStringToArrays, APieceThatDoesNotParseFailsTheWholeConversion) {
    platform::LogCapture logs;
    EXPECT_EQ(MyUtilities::ConvertStringToIntArray("1,two,3", ','), std::nullopt);
    EXPECT_EQ(MyUtilities::ConvertStringToIntArray("1,,3", ','), std::nullopt);
    EXPECT_EQ(MyUtilities::ConvertStringToIntArray("1.5", ','), std::nullopt);
    // One more than the largest 32-bit int, 2147483647.
    EXPECT_EQ(MyUtilities::ConvertStringToIntArray("2147483648", ','), std::nullopt);  // out of range
    EXPECT_EQ(MyUtilities::ConvertStringToByteArray("256", ','), std::nullopt);
    // C parsers such as strtoul accept a minus sign and wrap the value to a huge number, so the
    // sign has to be refused explicitly.
    EXPECT_EQ(MyUtilities::ConvertStringToUIntArray("-1", ','), std::nullopt);
    EXPECT_EQ(MyUtilities::ConvertStringToFloatArray("1.5x", ','), std::nullopt);
    // The log names the converting function and quotes the piece that failed, not the whole text.
    EXPECT_TRUE(logs.contains(platform::LogLevel::Error,
                              "[MyUtilities] ConvertStringToIntArray(): Could not read \"two\" as a number"));
}

TEST(ConvertStringToVectors, TakeTheFirstPiecesAndSplitTwice) {
    // Pieces after the ones a vector needs are ignored, here the 9, whereas too few pieces give
    // nullopt.
    EXPECT_EQ(MyUtilities::ConvertStringToVector2("1.5,2,9", ','), Vec2(1.5f, 2));
    EXPECT_EQ(MyUtilities::ConvertStringToVector3("1;2;3", ';'), Vec3(1, 2, 3));
    EXPECT_EQ(MyUtilities::ConvertStringToVector3("1;2", ';'), std::nullopt);
    // The first separator splits the text into vectors and the second splits a vector into its
    // numbers: "1,2|3,4" becomes "1,2" and "3,4", then (1, 2) and (3, 4).
    EXPECT_EQ(MyUtilities::ConvertStringToArrayVector2("1,2|3,4", '|', ','),
              (std::vector<Vec2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(MyUtilities::ConvertStringToVector3Array("1,2,3|4,5,6", '|', ','),
              (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
    // The second group has only two numbers, and that discards the good first group too.
    EXPECT_EQ(MyUtilities::ConvertStringToVector3Array("1,2,3|4,5", '|', ','), std::nullopt);
}

TEST(ConvertArraysToString, JoinsWithTheShortestExactNumbers) {
    EXPECT_EQ(MyUtilities::ConvertIntArrayToString({1, -2, 30}, ';'), "1;-2;30");
    // 0.1f has to be formatted as a float. Widened to double first, its shortest exact text would
    // be 0.10000000149011612.
    EXPECT_EQ(MyUtilities::ConvertFloatArrayToString({1.5f, 2.0f, 0.1f}, ','), "1.5,2,0.1");
    EXPECT_EQ(MyUtilities::ConvertIntArrayToString({}, ','), "");
    auto back = MyUtilities::ConvertStringToFloatArray(
        MyUtilities::ConvertFloatArrayToString({0.1f, 1e-7f}, ','), ',');
    EXPECT_EQ(back, (std::vector<float>{0.1f, 1e-7f}));  // the text reads back to the same floats
}

TEST(ConvertListObjects, ParseEachElementsText) {
    // Elements turn into text before anything else: 3.0 keeps its decimal part and true becomes
    // "True" with a capital letter.
    const json mixed = json::parse(R"([1, "2", 3.0, true])");
    EXPECT_EQ(MyUtilities::ConvertListObjectToStringArray(mixed),
              (std::vector<std::string>{"1", "2", "3.0", "True"}));
    EXPECT_EQ(MyUtilities::ConvertListObjectToIntArray(json::parse(R"([1, "2", -3])")),
              (std::vector<int>{1, 2, -3}));
    // The element's text is "2.5", which is no int, so it fails instead of being cut to 2.
    EXPECT_EQ(MyUtilities::ConvertListObjectToIntArray(json::parse("[2.5]")), std::nullopt);
    EXPECT_EQ(MyUtilities::ConvertListObjectToFloatArray(json::parse(R"([1, "2.5"])")),
              (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(MyUtilities::ConvertListObjectToDoubleArray(json::parse("[0.1]")), (std::vector<double>{0.1}));
    // Both "False" and "true" are read, so the capital letter that the text form gives a bool does
    // no harm.
    EXPECT_EQ(MyUtilities::ConvertListObjectToBoolArray(json::parse(R"([true, "False", "true"])")),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(MyUtilities::ConvertListObjectToBoolArray(json::parse(R"(["yes"])")), std::nullopt);
    EXPECT_EQ(MyUtilities::ConvertListObjectToIntArray(json(nullptr)), std::nullopt);
    EXPECT_EQ(MyUtilities::ConvertListObjectToStringArray(json(nullptr)), std::nullopt);
}

TEST(ConvertDicts, ParseKeysAndValues) {
    // JSON object keys are strings, and this json type keeps them in text order: "1", "10", "2".
    // The int keys are parsed from them.
    const json dict = json::parse(R"({"1": 10, "2": "20", "10": 100})");
    EXPECT_EQ(MyUtilities::ConvertDictStringObjectToDictIntInt(dict),
              (std::map<int, int>{{1, 10}, {2, 20}, {10, 100}}));
    EXPECT_EQ(MyUtilities::ConvertDictStringObjectToDictStringInt(json::parse(R"({"gold": 5, "xp": "7"})")),
              (std::map<std::string, int>{{"gold", 5}, {"xp", 7}}));
    EXPECT_EQ(MyUtilities::ConvertDictStringObjectToDictIntInt(json::parse(R"({"a": 1})")), std::nullopt);
    EXPECT_EQ(MyUtilities::ConvertDictStringObjectToDictIntInt(json(nullptr)), std::nullopt);

    std::optional<std::vector<int>> keys, values;
    ASSERT_TRUE(MyUtilities::ConvertDictStringObjectTo2IntArrays(dict, keys, values));
    ASSERT_TRUE(keys && values);
    ASSERT_EQ(keys->size(), 3u);
    // The check relies on each value being ten times its key, so it proves the pairing without
    // fixing the order of the pairs.
    for (size_t i = 0; i < keys->size(); ++i)  // pair i lands at index i of both
        EXPECT_EQ((*values)[i], (*keys)[i] * 10);

    // Both outputs still hold the lists of the successful call, so the checks below show that a
    // failed call resets them.
    EXPECT_FALSE(MyUtilities::ConvertDictStringObjectTo2IntArrays(json(nullptr), keys, values));
    EXPECT_FALSE(keys.has_value());
    EXPECT_FALSE(values.has_value());
}

TEST(ConvertStringToStream, ReadsTheTextFromTheStart) {
    auto stream = MyUtilities::ConvertStringToStream("first line\nsecond");
    std::string line;
    ASSERT_TRUE(std::getline(stream, line));
    EXPECT_EQ(line, "first line");
    // The last line has no newline after it, yet getline succeeds because it read some characters
    // before the end.
    ASSERT_TRUE(std::getline(stream, line));
    EXPECT_EQ(line, "second");
}

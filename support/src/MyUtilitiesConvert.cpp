// Conversions between texts, number lists and loosely typed values.
#include <cctype>
#include <charconv>
#include <system_error>

#include "platform/Log.h"
#include "support/MyUtilities.h"

using nlohmann::json;
using platform::Vec2;
using platform::Vec3;

namespace {

// Cuts white space off both ends without copying, so the result views the caller's text and must
// not outlive it. Text that is all white space gives an empty view.
std::string_view trim(std::string_view text) {
    const char* space = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Logs the offending text in quotes under the calling method's name. Callers then return an empty
// result or false, so a failure is logged where the bad piece is known.
void logUnreadable(const char* method, std::string_view piece, const char* what) {
    platform::log::error(platform::log::message("MyUtilities", method,
                                                "Could not read \"" + std::string(piece) + "\" as " + what));
}

// Numbers as data files write them: surrounding white space and a leading "+" allowed, nothing else.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    std::string_view piece = trim(text);
    // std::from_chars refuses a leading plus, so one is dropped here: "+5" reads as 5. "+-5" keeps
    // its plus and fails, as does "+" alone.
    if (piece.size() > 1 && piece.front() == '+' && piece[1] != '-') piece.remove_prefix(1);
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result =
            std::from_chars(piece.data(), piece.data() + piece.size(), value, std::chars_format::general);
    else
        result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must fill the whole piece: "12abc" stops at the "a", and "1.5" read as an int
    // stops at the point, so both are refused. So is a value out of range for T, such as 256 for a
    // std::uint8_t.
    if (piece.empty() || result.ec != std::errc() || result.ptr != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

// An empty text is an empty list.
std::vector<std::string_view> split(std::string_view content, char splitChar) {
    // Neighbouring and trailing separators give empty pieces: "1,,2" has three pieces and "1," has
    // two. The number parser refuses an empty piece, so a stray separator fails the whole list.
    std::vector<std::string_view> pieces;
    if (content.empty()) return pieces;
    size_t start = 0;
    while (true) {
        size_t at = content.find(splitChar, start);
        pieces.push_back(
            content.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

// All or nothing: the first unreadable piece is logged and the values read so far are dropped.
// Empty content yields an empty list, not a failure, so callers can tell "nothing given" from
// "nothing readable".
template <class T>
std::optional<std::vector<T>> parseList(std::string_view content, char splitChar, const char* method) {
    std::vector<T> values;
    for (std::string_view piece : split(content, splitChar)) {
        auto value = parseNumber<T>(piece);
        if (!value) {
            logUnreadable(method, piece, "a number");
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// Reads a list that must hold at least `count` numbers. Extra ones stay in the result and callers
// ignore them, but they still have to parse: "1,2,x" fails even for a two-number vector.
std::optional<std::vector<float>> parseFloats(std::string_view content, char splitChar, size_t count,
                                              const char* method) {
    auto values = parseList<float>(content, splitChar, method);
    if (!values) return std::nullopt;
    if (values->size() < count) {
        logUnreadable(method, content, count == 2 ? "two numbers" : "three numbers");
        return std::nullopt;
    }
    return values;
}

// A loose value's text as it would be written out: strings as they are, "True"/"False", numbers.
std::optional<std::string> textOf(const json& value) {
    // Null has no text. The number and boolean conversions fail on it, while the string list turns
    // it into an empty string.
    if (value.is_null()) return std::nullopt;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return std::string(value.get<bool>() ? "True" : "False");
    // Numbers keep their JSON spelling, so 3.0 becomes "3.0" and is refused as an int, though 3 is
    // accepted. Arrays and objects become JSON text, which the number and boolean parsers refuse.
    return value.dump();
}

std::optional<bool> parseBool(std::string_view text) {
    std::string lower;
    // Lower-casing lets the "True" that textOf writes match. The cast is needed because
    // std::tolower is undefined for negative char values other than EOF.
    for (char c : trim(text))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

// Takes each item through textOf and then `parse`, so the number 5 and the string "5" convert
// alike. One bad item fails the whole list; a value that isn't an array fails without a log entry.
template <class T, class Parse>
std::optional<std::vector<T>> convertList(const json& list, Parse parse, const char* method,
                                          const char* what) {
    if (!list.is_array()) return std::nullopt;
    std::vector<T> values;
    for (const json& item : list) {
        auto text = textOf(item);
        std::optional<T> value = text ? parse(*text) : std::nullopt;
        if (!value) {
            logUnreadable(method, item.dump(), what);
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// Each finite number is written independently of the locale and reads back through parseNumber to
// the same value. An empty list gives an empty text, which split turns back into an empty list.
template <class T>
std::string joinNumbers(const std::vector<T>& content, char mergeChar) {
    std::string text;
    for (size_t i = 0; i < content.size(); ++i) {
        if (i > 0) text += mergeChar;
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, content[i]);  // shortest exact form
        text.append(buffer, result.ptr);
    }
    return text;
}

}  // namespace

// std::uint8_t is parsed as a number, not as a character: "65" gives 65. Values run from 0 to 255
// and a minus sign is refused.
std::optional<std::vector<std::uint8_t>> MyUtilities::ConvertStringToByteArray(std::string_view content,
                                                                               char splitChar) {
    return parseList<std::uint8_t>(content, splitChar, "ConvertStringToByteArray");
}

std::optional<std::vector<std::int8_t>> MyUtilities::ConvertStringToSByteArray(std::string_view content,
                                                                               char splitChar) {
    return parseList<std::int8_t>(content, splitChar, "ConvertStringToSByteArray");
}

std::optional<std::vector<std::int16_t>> MyUtilities::ConvertStringToShortArray(std::string_view content,
                                                                                char splitChar) {
    return parseList<std::int16_t>(content, splitChar, "ConvertStringToShortArray");
}

std::optional<std::vector<std::uint16_t>> MyUtilities::ConvertStringToUShortArray(std::string_view content,
                                                                                  char splitChar) {
    return parseList<std::uint16_t>(content, splitChar, "ConvertStringToUShortArray");
}

std::optional<std::vector<int>> MyUtilities::ConvertStringToIntArray(std::string_view content,
                                                                     char splitChar) {
    return parseList<int>(content, splitChar, "ConvertStringToIntArray");
}

std::optional<std::vector<unsigned>> MyUtilities::ConvertStringToUIntArray(std::string_view content,
                                                                           char splitChar) {
    return parseList<unsigned>(content, splitChar, "ConvertStringToUIntArray");
}

std::optional<std::vector<float>> MyUtilities::ConvertStringToFloatArray(std::string_view content,
                                                                         char splitChar) {
    return parseList<float>(content, splitChar, "ConvertStringToFloatArray");
}

std::optional<std::vector<double>> MyUtilities::ConvertStringToDoubleArray(std::string_view content,
                                                                           char splitChar) {
    return parseList<double>(content, splitChar, "ConvertStringToDoubleArray");
}

std::optional<Vec2> MyUtilities::ConvertStringToVector2(std::string_view content, char splitChar) {
    auto values = parseFloats(content, splitChar, 2, "ConvertStringToVector2");
    if (!values) return std::nullopt;
    return Vec2((*values)[0], (*values)[1]);
}

std::optional<Vec3> MyUtilities::ConvertStringToVector3(std::string_view content, char splitChar) {
    auto values = parseFloats(content, splitChar, 3, "ConvertStringToVector3");
    if (!values) return std::nullopt;
    return Vec3((*values)[0], (*values)[1], (*values)[2]);
}

namespace {
// Splits by `splitChar` and converts each piece; one bad piece spoils the whole list.
template <class Vector, class Convert>
std::optional<std::vector<Vector>> convertPieces(std::string_view content, char splitChar, Convert convert) {
    std::vector<Vector> vectors;
    for (std::string_view piece : split(content, splitChar)) {
        auto vector = convert(piece);
        // Not logged here: the vector conversions passed in log the bad piece themselves.
        if (!vector) return std::nullopt;
        vectors.push_back(*vector);
    }
    return vectors;
}
}  // namespace

// `splitChar` separates the vectors and `splitChar2` the numbers inside one: with ";" and ",",
// "1,2;3,4" gives (1, 2) and (3, 4). A trailing ";" leaves an empty piece with too few numbers and
// fails the list. The two characters must differ, or no piece holds more than one number.
std::optional<std::vector<Vec2>> MyUtilities::ConvertStringToArrayVector2(std::string_view content,
                                                                          char splitChar, char splitChar2) {
    return convertPieces<Vec2>(content, splitChar, [&](std::string_view piece) {
        return ConvertStringToVector2(piece, splitChar2);
    });
}

std::optional<std::vector<Vec3>> MyUtilities::ConvertStringToVector3Array(std::string_view content,
                                                                          char splitChar, char splitChar2) {
    return convertPieces<Vec3>(content, splitChar, [&](std::string_view piece) {
        return ConvertStringToVector3(piece, splitChar2);
    });
}

std::string MyUtilities::ConvertIntArrayToString(const std::vector<int>& content, char mergeChar) {
    return joinNumbers(content, mergeChar);
}

std::string MyUtilities::ConvertFloatArrayToString(const std::vector<float>& content, char mergeChar) {
    return joinNumbers(content, mergeChar);
}

std::optional<std::vector<bool>> MyUtilities::ConvertListObjectToBoolArray(const json& list) {
    return convertList<bool>(list, parseBool, "ConvertListObjectToBoolArray", "a boolean");
}

std::optional<std::vector<int>> MyUtilities::ConvertListObjectToIntArray(const json& list) {
    return convertList<int>(list, parseNumber<int>, "ConvertListObjectToIntArray", "a whole number");
}

std::optional<std::vector<float>> MyUtilities::ConvertListObjectToFloatArray(const json& list) {
    return convertList<float>(list, parseNumber<float>, "ConvertListObjectToFloatArray", "a number");
}

std::optional<std::vector<double>> MyUtilities::ConvertListObjectToDoubleArray(const json& list) {
    return convertList<double>(list, parseNumber<double>, "ConvertListObjectToDoubleArray", "a number");
}

// No item can fail the list: nulls become empty strings, and nested arrays or objects their JSON
// text. A value that isn't an array gives nothing.
std::optional<std::vector<std::string>> MyUtilities::ConvertListObjectToStringArray(const json& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<std::string> values;
    for (const json& item : list)
        values.push_back(textOf(item).value_or(std::string()));
    return values;
}

// JSON keys are texts, so the key goes through the number parser as well as the value. One bad
// pair fails the map; an empty object gives an empty map.
std::optional<std::map<int, int>> MyUtilities::ConvertDictStringObjectToDictIntInt(const json& dict) {
    if (!dict.is_object()) return std::nullopt;
    std::map<int, int> result;
    for (const auto& [key, value] : dict.items()) {
        auto number = parseNumber<int>(key);
        auto text = textOf(value);
        auto converted = text ? parseNumber<int>(*text) : std::nullopt;
        if (!number || !converted) {
            logUnreadable("ConvertDictStringObjectToDictIntInt", key + ": " + value.dump(), "whole numbers");
            return std::nullopt;
        }
        // Different texts can give one number, such as "1" and "+1"; the pair visited last then
        // wins.
        result[*number] = *converted;
    }
    return result;
}

std::optional<std::map<std::string, int>> MyUtilities::ConvertDictStringObjectToDictStringInt(
    const json& dict) {
    if (!dict.is_object()) return std::nullopt;
    std::map<std::string, int> result;
    for (const auto& [key, value] : dict.items()) {
        auto text = textOf(value);
        auto converted = text ? parseNumber<int>(*text) : std::nullopt;
        if (!converted) {
            logUnreadable("ConvertDictStringObjectToDictStringInt", value.dump(), "a whole number");
            return std::nullopt;
        }
        result[key] = *converted;
    }
    return result;
}

// Fills two lists of equal length, where position i of `keys` belongs to position i of `values`.
// On failure both outputs are empty and false is returned.
bool MyUtilities::ConvertDictStringObjectTo2IntArrays(const json& dict, std::optional<std::vector<int>>& keys,
                                                      std::optional<std::vector<int>>& values) {
    keys.reset();
    values.reset();
    if (!dict.is_object()) return false;
    std::vector<int> keyList, valueList;
    // nlohmann::json keeps object keys sorted as texts by default, so "10" comes before "2".
    // Unlike in the int map, "1" and "+1" both stay.
    for (const auto& [key, value] : dict.items()) {
        auto number = parseNumber<int>(key);
        auto text = textOf(value);
        auto converted = text ? parseNumber<int>(*text) : std::nullopt;
        if (!number || !converted) {
            logUnreadable("ConvertDictStringObjectTo2IntArrays", key + ": " + value.dump(), "whole numbers");
            return false;
        }
        keyList.push_back(*number);
        valueList.push_back(*converted);
    }
    keys = std::move(keyList);
    values = std::move(valueList);
    return true;
}

// The stream holds its own copy, so it may outlive `content`.
std::istringstream MyUtilities::ConvertStringToStream(std::string_view content) {
    return std::istringstream(std::string(content));
}

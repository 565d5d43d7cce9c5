// Number and time formatting, text operations and list texts.
#include <climits>
#include <cmath>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <unordered_map>

#include "Utf8.h"
#include "support/MyUtilities.h"

// ---- number formatting -----------------------------------------------------------------------------

const MyNumberFormat& MyNumberFormat::Platform() {
    // Built once, on the first call, and shared from then on; a later change of the user's locale
    // isn't seen.
    static const MyNumberFormat format = [] {
        MyNumberFormat result;
        try {
            std::locale user("");
            // The wide facet matters because a separator can lie outside ASCII, such as a no-break
            // space, and a char facet holds a single byte. utf8::encode then turns it into UTF-8.
            const auto& punct = std::use_facet<std::numpunct<wchar_t>>(user);
            std::string grouping = punct.grouping();
            // A locale that doesn't group digits leaves the whole default format in place, decimal
            // separator included, so the three fields come from one source.
            if (!grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX) {
                result.groupSeparator = utf8::encode(static_cast<char32_t>(punct.thousands_sep()));
                result.decimalSeparator = utf8::encode(static_cast<char32_t>(punct.decimal_point()));
                result.grouping = grouping;
            }
        } catch (const std::runtime_error&) {
            // An unknown locale in the environment: the invariant format stands.
        }
        return result;
    }();
    return format;
}

namespace {
// Each byte of `grouping` is a group size counted from the right, and the last one repeats. Sizes
// 3 and 2 turn "1234567" into 12, 34 and 567. An empty `grouping`, a size of 0 or less, or
// CHAR_MAX ends the grouping.
std::string groupDigits(const std::string& digits, const MyNumberFormat& format) {
    std::vector<std::string> groups;  // from the right
    size_t end = digits.size();
    for (size_t index = 0; !format.grouping.empty(); ++index) {
        int size = format.grouping[std::min(index, format.grouping.size() - 1)];
        if (size <= 0 || size == CHAR_MAX || end <= static_cast<size_t>(size)) break;
        groups.push_back(digits.substr(end - size, size));
        end -= size;
    }
    std::string result = digits.substr(0, end);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        result += format.groupSeparator + *it;
    return result;
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached when no digit below 9 was found: "99" has become "00" and grows to "100".
    digits.insert(digits.begin(), '1');
}
}  // namespace

std::string MyUtilities::AddThousandSeparator(std::int64_t number) {
    return AddThousandSeparator(number, MyNumberFormat::Platform());
}

std::string MyUtilities::AddThousandSeparator(float number, bool isDecimalPoint) {
    return AddThousandSeparator(number, isDecimalPoint, MyNumberFormat::Platform());
}

std::string MyUtilities::AddThousandSeparator(std::int64_t number, const MyNumberFormat& format) {
    // The magnitude as unsigned, so the smallest value has one too.
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : number;
    return (number < 0 ? "-" : "") + groupDigits(std::to_string(magnitude), format);
}

std::string MyUtilities::AddThousandSeparator(float number, bool isDecimalPoint,
                                              const MyNumberFormat& format) {
    if (number != number) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    const int decimals = isDecimalPoint ? 2 : 0;
    // The float's exact decimal expansion, then rounding half away from zero at the kept digits.
    char exact[400];
    // The finest float step is 2^-149, which needs 149 decimals, so 160 places print any finite
    // float without rounding by snprintf. The largest has 39 digits before the point, which keeps
    // the text well below 400 characters.
    std::snprintf(exact, sizeof exact, "%.160f", static_cast<double>(number));
    std::string text = exact;
    bool negative = text.front() == '-';
    if (negative) text.erase(0, 1);
    size_t point = text.find('.');
    // Whole and kept decimal digits are joined so that a carry can cross the point. With two
    // decimals 0.125 gives "012"; the next digit, 5, rounds it to "013", hence 0.13. With none,
    // 1999.5 goes from "1999" to "2000".
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    if (text[point + 1 + decimals] >= '5') incrementDigits(digits);
    // Cut from the end, because a carry may have added a digit in front.
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    if (digits.find_first_not_of('0') == std::string::npos) negative = false;  // no "-0"
    std::string result = (negative ? "-" : "") + groupDigits(whole, format);
    if (decimals > 0) result += format.decimalSeparator + fraction;
    return result;
}

// ---- time formatting -------------------------------------------------------------------------------

namespace {
std::string twoDigits(std::int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}
std::string joinFields(std::initializer_list<std::int64_t> fields) {
    std::string result;
    for (std::int64_t field : fields)
        result += (result.empty() ? "" : ":") + twoDigits(field);
    return result;
}
}  // namespace

std::string MyUtilities::ConvertSecondsToTimeString(int seconds, ETimeFormat format) {
    const std::int64_t total = std::max(seconds, 0);
    // Picks the shortest form that holds the time: 3599 gives "59:59", 3600 gives "01:00:00" and
    // 86400 gives "01:00:00:00".
    if (format == ETimeFormat::Flexibility)
        format = total < 3600    ? ETimeFormat::MM_SS
                 : total < 86400 ? ETimeFormat::HH_MM_SS
                                 : ETimeFormat::DD_HH_MM_SS;
    switch (format) {
        case ETimeFormat::DD_HH_MM_SS:
            return joinFields({total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60});
        case ETimeFormat::HH_MM_SS:
            return joinFields({total / 3600, total % 3600 / 60, total % 60});
        // The largest field takes the whole rest, so 3725 gives "62:05" here and 90000 gives
        // "25:00:00" in the case above.
        default:
            return joinFields({total / 60, total % 60});
    }
}

// ---- text ------------------------------------------------------------------------------------------

std::string MyUtilities::LimitStringLength(const std::string* text, size_t length, std::string_view suffix) {
    if (!text) return {};
    auto pieces = utf8::characters(*text);
    if (pieces.size() <= length) return *text;
    size_t suffixLength = utf8::characters(suffix).size();
    // The suffix counts towards `length`: "Hello world" cut to 9 with "..." keeps 6 characters at
    // first. The suffix is added whole even when `length` is smaller than it, so the result can
    // then exceed the limit.
    size_t keep = length > suffixLength ? length - suffixLength : 0;
    // Trims white space before the suffix, giving "Hello..." rather than "Hello ...".
    while (keep > 0 && utf8::isWhitespace(utf8::decode(pieces[keep - 1])))
        --keep;
    std::string result;
    for (size_t i = 0; i < keep; ++i)
        result += pieces[i];
    return result + std::string(suffix);
}

// A lone white-space character stays as it is, a tab too; two or more in a row become one plain
// space. The ends aren't trimmed.
std::string MyUtilities::NormalizeWhitespaces(std::string_view text) {
    auto pieces = utf8::characters(text);
    std::string result;
    for (size_t i = 0; i < pieces.size();) {
        size_t run = i;
        while (run < pieces.size() && utf8::isWhitespace(utf8::decode(pieces[run])))
            ++run;
        if (run - i >= 2) {
            result += ' ';
            i = run;
        } else {
            result += pieces[i++];
        }
    }
    return result;
}

// Drops the plain space alone; tabs and line breaks stay. Going byte by byte is enough, since no
// multi-byte UTF-8 character contains the space's byte.
std::string MyUtilities::RemoveWhitespaces(std::string_view text) {
    std::string result;
    for (char c : text)
        if (c != ' ') result += c;
    return result;
}

// Takes off one outer pair and leaves inner marks. The size test keeps a text of one quotation
// mark from counting as both ends.
std::string MyUtilities::RemoveQuotationMarks(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return std::string(text.substr(1, text.size() - 2));
    return std::string(text);
}

namespace {
// Maps accented letters to one ASCII letter each. emplace keeps an existing entry, so a letter
// listed in two groups would go to the first.
std::unordered_map<char32_t, char32_t> buildAccentTable(bool isVietnameseOnly) {
    std::unordered_map<char32_t, char32_t> table;
    auto add = [&](std::string_view group, char32_t base) {
        for (std::string_view piece : utf8::characters(group))
            table.emplace(utf8::decode(piece), base);
    };
    // Vietnamese. The lower-case o group also holds "ơ" itself, which its upper-case twin has.
    add("áàảãạâấầẩẫậăắằẳẵặ", 'a');
    add("ÁÀẢÃẠÂẤẦẨẪẬĂẮẰẲẴẶ", 'A');
    add("đ", 'd');
    add("Đ", 'D');
    add("éèẻẽẹêếềểễệ", 'e');
    add("ÉÈẺẼẸÊẾỀỂỄỆ", 'E');
    add("íìỉĩị", 'i');
    add("ÍÌỈĨỊ", 'I');
    add("óòỏõọôốồổỗộơớờởỡợ", 'o');
    add("ÓÒỎÕỌƠỚỜỞỠỢÔỐỒỔỖỘ", 'O');
    add("úùủũụưứừửữự", 'u');
    add("ÚÙỦŨỤƯỨỪỬỮỰ", 'U');
    add("ýỳỷỹỵ", 'y');
    add("ÝỲỶỸỴ", 'Y');
    if (!isVietnameseOnly) {
        add("ÄÅĀ", 'A');
        add("Ç", 'C');
        add("ËĒ", 'E');
        add("ÎÏĪ", 'I');
        add("Ñ", 'N');
        add("ÖØ", 'O');
        add("ÛÜŪ", 'U');
        add("Þ", 'P');
        add("ß", 'B');
        add("äåā", 'a');
        add("ç", 'c');
        add("ëē", 'e');
        add("îïī", 'i');
        add("ð", 'd');  // an ASCII letter, as the function promises
        add("ñ", 'n');
        add("öø", 'o');
        add("ûüū", 'u');
        add("þ", 'p');
        add("ÿ", 'y');
    }
    table.emplace(U' ', U' ');
    return table;
}
}  // namespace

// Keeps ASCII letters and digits, maps what the table knows and drops everything else, punctuation
// included: "Phở 24/7" gives "Pho 247". With `isVietnameseOnly`, "ñ" is dropped too instead of
// becoming "n".
std::string MyUtilities::ConvertAccentedStringToAsciiString(std::string_view text, bool isVietnameseOnly) {
    static const auto vietnamese = buildAccentTable(true);
    static const auto all = buildAccentTable(false);
    const auto& table = isVietnameseOnly ? vietnamese : all;
    std::string result;
    for (std::string_view piece : utf8::characters(text)) {
        char32_t c = utf8::decode(piece);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            result += static_cast<char>(c);
        } else if (auto it = table.find(c); it != table.end()) {
            result += static_cast<char>(it->second);
        }
    }
    return result;
}

// Replaces each key between the two marker characters by its value. With "{" and "}" and name set
// to Ann, "Hi {name} {x}" gives "Hi Ann [x_missing]" when x isn't in the map.
std::string MyUtilities::ReplaceTextMacros(std::string_view input,
                                           const std::map<std::string, std::string>& macros,
                                           char charBeginMacro, char charEndMacro) {
    auto valueOf = [&](const std::string& key) {
        auto it = macros.find(key);
        return it != macros.end() ? it->second : "[" + key + "_missing]";
    };
    std::string result;
    size_t at = 0;
    while (at < input.size()) {
        size_t begin = input.find(charBeginMacro, at);
        if (begin == std::string_view::npos) {
            result += input.substr(at);
            break;
        }
        result += input.substr(at, begin - at);
        // Searching from begin + 1 lets both markers be the same character, as in "%name%".
        size_t end = input.find(charEndMacro, begin + 1);
        if (end == std::string_view::npos) {
            // An unterminated key at the end is replaced once, like a closed one.
            result += valueOf(std::string(input.substr(begin + 1)));
            break;
        }
        // The value goes to the result and the scan goes on after the macro in the input, so a value
        // that names a macro (itself included) is never expanded again.
        result += valueOf(std::string(input.substr(begin + 1, end - begin - 1)));
        at = end + 1;
    }
    return result;
}

// ---- list texts ------------------------------------------------------------------------------------

namespace {
// A null list gives "null", unlike an empty one, which gives "[]".
template <class List, class Write>
std::string listText(const List* list, Write write) {
    if (!list) return "null";
    std::string text = "[";
    bool first = true;
    for (const auto& item : *list) {
        if (!first) text += ",";
        first = false;
        text += write(item);
    }
    return text + "]";
}
}  // namespace

std::string MyUtilities::ToString(const std::vector<bool>* list) {
    return listText(list, [](bool value) { return std::string(value ? "True" : "False"); });
}

std::string MyUtilities::ToString(const std::vector<int>* list) {
    return listText(list, [](int value) { return std::to_string(value); });
}

// Nests the int version, as in "[[1,2],[3]]".
std::string MyUtilities::ToString(const std::vector<std::vector<int>>* list) {
    return listText(list, [](const std::vector<int>& inner) { return ToString(&inner); });
}

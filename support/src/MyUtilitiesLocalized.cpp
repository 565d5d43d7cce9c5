/*
 * Builds localized texts for large amounts of money and for time spans. The public methods hand
 * their arguments to shared helpers: one scales a number to the largest unit it reaches, two
 * others list time units from larger to smaller. The arithmetic stays in integers, and label keys
 * are looked up when a number is joined to its unit. No results are kept between calls.
 */
#include <algorithm>
#include <array>

#include "support/MyLocalizationManager.h"
#include "support/MyUtilities.h"

namespace {

// Without a manager the key itself becomes the label, so the texts still get built.
std::string label(std::string_view key) {
    MyLocalizationManager* manager = MyLocalizationManager::Instance();
    return manager ? manager->LoadKey(std::string(key)) : std::string(key);
}

std::string currency(std::uint64_t number, MyUtilities::EUnitCurrency highest, std::string_view decimalMark,
                     const std::array<std::string_view, 5>& keys) {
    // Whole numbers only: a double would make 1 005 / 1 000 read 1.004.
    std::uint64_t unit = 0;
    size_t unitIndex = 0;
    std::uint64_t power = 1;
    // Climbs by thousands while the number still reaches the unit, up to `highest`, where 0 stands
    // for the first key. With `highest` at 0, 5000000 is written as 5000 of the first unit. The
    // size bound keeps a larger enum value inside `keys`.
    for (size_t i = 0; i <= static_cast<size_t>(highest) && i < keys.size(); ++i) {
        power *= 1000;
        if (power > number) break;
        unit = power;
        unitIndex = i;
    }
    if (unit == 0) return std::to_string(number);
    std::string text = std::to_string(number / unit);
    std::uint64_t decimals = number % unit / (unit / 1000);  // three decimals, cut
    if (decimals != 0) {
        std::string digits = std::to_string(decimals);
        // Leading zeros carry place value: 1005 leaves 5, padded to "005" for "1.005". Trailing
        // ones go, so 1500 gives "1.5"; that loop ends because `decimals` isn't 0.
        digits.insert(0, 3 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += decimalMark;
        text += digits;
    }
    return text + label(keys[unitIndex]);
}

// "N " + plural label, "1 " + singular, "0 " + singular only when zeros show; otherwise nothing.
std::string part(std::int64_t value, std::string_view singular, std::string_view plural,
                 bool isShowZeroValue) {
    // A value below 0 matches no case and gives the empty text, even with zeros shown.
    if (value > 1) return std::to_string(value) + " " + label(plural);
    if (value == 1) return "1 " + label(singular);
    if (value == 0 && isShowZeroValue) return "0 " + label(singular);
    return {};
}

void append(std::string& text, const std::string& piece) {
    if (piece.empty()) return;
    if (!text.empty()) text += ' ';
    text += piece;
}

struct UnitValue {
    std::int64_t value;
    std::string_view singular, plural;
};

// Units from days (index 3) down to seconds (index 0): the one at `top` holds the whole amount, the
// ones below it the components.
std::array<UnitValue, 4> unitValues(std::chrono::seconds timeSpan, int top,
                                    const MyUtilities::TimeKeys& keys) {
    const std::int64_t total = timeSpan.count();
    const std::int64_t sizes[4] = {1, 60, 3600, 86400};
    std::array<UnitValue, 4> values{{
        {total % 60, keys.second, keys.seconds},
        {total / 60 % 60, keys.minute, keys.minutes},
        {total / 3600 % 24, keys.hour, keys.hours},
        {total / 86400, keys.day, keys.days},
    }};
    // 90061 seconds with `top` 2 give 90061 / 3600 = 25 hours, then 1 minute and 1 second. Without
    // this line the hours would read 1 and the day would be lost.
    if (top >= 0 && top < 4) values[static_cast<size_t>(top)].value = total / sizes[top];
    return values;
}

std::string timeByHighest(std::chrono::seconds timeSpan, MyUtilities::EUnitTime highest, int maxUnitQuantity,
                          bool isShowZeroValue, const MyUtilities::TimeKeys& keys) {
    // An out-of-range enum value is pulled to the nearest unit; timeBySmallest returns an empty
    // text instead.
    const int top = std::clamp(static_cast<int>(highest), 0, 3);
    const std::array<UnitValue, 4> values = unitValues(timeSpan, top, keys);
    std::string text;
    int used = 0;
    for (int unit = top; unit >= 0; --unit) {
        if (used >= maxUnitQuantity) break;
        const UnitValue& value = values[static_cast<size_t>(unit)];
        append(text, part(value.value, value.singular, value.plural, isShowZeroValue));
        // Counting starts at the first unit shown; from there a hidden zero also takes a place.
        // 86700 seconds are 1 day, 0 hours and 5 minutes, so with a quantity of 2 and zeros hidden
        // only the day appears.
        if (!text.empty()) ++used;
    }
    return text;
}

std::string timeBySmallest(std::chrono::seconds timeSpan, MyUtilities::EUnitTime smallest,
                           bool isShowZeroValue, const MyUtilities::TimeKeys& keys) {
    const int bottom = static_cast<int>(smallest);
    if (bottom < 0 || bottom > 3) return {};
    const std::array<UnitValue, 4> values = unitValues(timeSpan, 3, keys);
    std::string text;
    // Goes from days down to `smallest` and drops the rest: 59 seconds with minutes as the
    // smallest unit give an empty text unless zeros show.
    for (int unit = 3; unit >= bottom; --unit) {
        const UnitValue& value = values[static_cast<size_t>(unit)];
        append(text, part(value.value, value.singular, value.plural, isShowZeroValue));
    }
    return text;
}

}  // namespace

std::string MyUtilities::ConvertNumberToFullCurrencyString(
    std::uint64_t number, EUnitCurrency highestUnitCurrency, std::string_view decimalMark,
    std::string_view keyThousand, std::string_view keyMillion, std::string_view keyBillion,
    std::string_view keyTrillion, std::string_view keyQuadrillion) {
    return currency(number, highestUnitCurrency, decimalMark,
                    {keyThousand, keyMillion, keyBillion, keyTrillion, keyQuadrillion});
}

// Runs the same code as the full form; a shorter text comes from the keys alone.
std::string MyUtilities::ConvertNumberToShortCurrencyString(
    std::uint64_t number, EUnitCurrency highestUnitCurrency, std::string_view decimalMark,
    std::string_view keyThousand, std::string_view keyMillion, std::string_view keyBillion,
    std::string_view keyTrillion, std::string_view keyQuadrillion) {
    return currency(number, highestUnitCurrency, decimalMark,
                    {keyThousand, keyMillion, keyBillion, keyTrillion, keyQuadrillion});
}

std::string MyUtilities::ConvertTimeSpanToFullTimeString(std::chrono::seconds timeSpan,
                                                         EUnitTime highestUnitTime, int maxUnitQuantity,
                                                         bool isShowZeroValue, const TimeKeys& keys) {
    return timeByHighest(timeSpan, highestUnitTime, maxUnitQuantity, isShowZeroValue, keys);
}

std::string MyUtilities::ConvertTimeSpanToShortTimeString(std::chrono::seconds timeSpan,
                                                          EUnitTime highestUnitTime, int maxUnitQuantity,
                                                          bool isShowZeroValue, const TimeKeys& keys) {
    return timeByHighest(timeSpan, highestUnitTime, maxUnitQuantity, isShowZeroValue, keys);
}

// The enum names the last unit shown here, not the first as in the overload with a quantity.
std::string MyUtilities::ConvertTimeSpanToFullTimeString(std::chrono::seconds timeSpan,
                                                         EUnitTime smallestUnitTime, bool isShowZeroValue,
                                                         const TimeKeys& keys) {
    return timeBySmallest(timeSpan, smallestUnitTime, isShowZeroValue, keys);
}

std::string MyUtilities::ConvertTimeSpanToShortTimeString(std::chrono::seconds timeSpan,
                                                          EUnitTime smallestUnitTime, bool isShowZeroValue,
                                                          const TimeKeys& keys) {
    return timeBySmallest(timeSpan, smallestUnitTime, isShowZeroValue, keys);
}

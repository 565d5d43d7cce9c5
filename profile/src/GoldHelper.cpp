#include "profile/GoldHelper.h"

#include <cmath>
#include <cstdint>

namespace {
// "12.3" from 123 tenths; "12" when the tenth is 0.
std::string tenthsText(std::int64_t tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text;
}

// "1.23" from 123 hundredths, trailing zeros dropped: "1.2", "2".
std::string hundredthsText(std::int64_t hundredths) {
    std::string text = std::to_string(hundredths / 100);
    std::int64_t fraction = hundredths % 100;
    if (fraction == 0) return text;
    text += "." + std::to_string(fraction / 10);
    if (fraction % 10 != 0) text += std::to_string(fraction % 10);
    return text;
}

// The amount floored to tenths of `unit`, reckoned in single precision as the game always has: a
// balance a hair below a boundary may still show the boundary's tenth.
std::int64_t flooredTenths(int gold, float unit) {
    float scaled = static_cast<float>(gold) / unit * 10.0f;
    return static_cast<std::int64_t>(std::floor(scaled));
}

std::string grouped(int gold) {
    std::int64_t amount = gold;
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return amount < 0 ? "-" + text : text;
}
}  // namespace

std::string GoldHelper::parseLargeGold(int gold) {
    if (gold >= 1'000'000) return tenthsText(flooredTenths(gold, 1'000'000.0f)) + "m";
    if (gold >= 10'000) return tenthsText(flooredTenths(gold, 1'000.0f)) + "k";
    // Thousandths of a thousand are the amount itself, so the rounding to hundredths is exact: half of
    // the last digit rounds away from zero.
    if (gold >= 1'000) return hundredthsText((gold + 5) / 10) + "k";
    return grouped(gold);
}

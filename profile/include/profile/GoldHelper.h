#pragma once

#include <string>

// The short gold text shown wherever a balance, stake or price is displayed.
class GoldHelper {
  public:
    // From the top: a million and more "1.2m" (floored to tenths), 10,000 and more "12.3k" (floored to
    // tenths), 1,000 and more "1.23k" (rounded to hundredths, trailing zeros dropped), anything smaller
    // (negative amounts too) in full with thousands grouped: "999", "-1,500".
    static std::string parseLargeGold(int gold);
};

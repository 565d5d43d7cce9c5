/*
 * Checks the short gold text against a table in which each row pins one rounding rule or one edge.
 * From 1,000 to 9,999 the amount is rounded to hundredths of a thousand, so 1,999 reads 2k; from
 * 10,000 up it is floored to tenths, so 999,999 reads 999.9k and not 1000k. Negative amounts are
 * never shortened.
 */
#include <gtest/gtest.h>

#include <climits>

#include "profile/GoldHelper.h"

TEST(GoldHelper, TheShortGoldText) {
    struct Case {
        int gold;
        const char* text;
        const char* why;
    };
    // The rows sit on both sides of each change of rule, so a shifted boundary fails at least one
    // of them.
    const Case cases[] = {
        {999, "999", "below a thousand in full"},
        {1000, "1k", "a whole thousand drops its decimals"},
        {1234, "1.23k", "two decimals at most"},
        {1999, "2k", "rounded, then trailing zeros dropped"},
        {1005, "1.01k", "half of the last digit rounds away from zero"},
        {1004, "1k", "below half rounds down"},
        {1100, "1.1k", "one trailing zero dropped"},
        {9999, "10k", "rounded up into the next thousand"},
        {10000, "10k", "from ten thousand floored to tenths"},
        {12345, "12.3k", "floored, not rounded"},
        {10099, "10k", "a tenth not reached is not shown"},
        {999999, "999.9k", "just below a million stays in thousands"},
        {1000000, "1m", "a whole million"},
        {1250000, "1.2m", "millions floored to tenths"},
        {1999999, "1.9m", "floored, never rounded up"},
        {INT_MAX, "2147.4m", "the largest balance"},
        {0, "0", "nothing"},
        {-999, "-999", "negative amounts in full"},
        {-1500, "-1,500", "thousands grouped"},
        {-1234567, "-1,234,567", "every thousand grouped"},
        {INT_MIN, "-2,147,483,648", "the lowest balance"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoldHelper::parseLargeGold(c.gold), c.text) << c.gold << ": " << c.why;
}

/*
 * Checks the texts that MyUtilities builds from amounts of money and time spans with labels from
 * the loaded language. A fixture opens a localization session on a temporary folder before a test,
 * and the conversions then find their labels without being handed the session. The tables cover
 * how a unit is chosen, how fractions are cut and when a zero unit is written or skipped. The last
 * test switches the language and expects the next conversion to follow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "LocalizationFixture.h"
#include "support/MyUtilities.h"

using namespace std::chrono_literals;
using EUnitCurrency = MyUtilities::EUnitCurrency;
using EUnitTime = MyUtilities::EUnitTime;

namespace {

struct LocalizedTexts : ::testing::Test {
    TempDir folder;
    platform::LogCapture capture;
    // Members are built in order and destroyed in reverse, so the session, which takes the
    // folder's path, has to stay declared after the folder.
    LocalizationSession session{folder.path(), kEnglish, kEnglishFrench};
};

}  // namespace

// Digits past the third decimal are cut, not rounded, so 1999999 stays at 1.999 million. Trailing
// zeros are dropped, but zeros inside the fraction stay: 1005 is 1 whole and 5 thousandths,
// written 1.005.
TEST_F(LocalizedTexts, CurrencyTakesTheLargestAllowedUnitAndCutsToThreeDecimals) {
    const struct {
        std::uint64_t number;
        // The cap on the unit: 1234000 would reach a million, but with Thousands as the highest it
        // is written as 1234 thousand.
        EUnitCurrency highest;
        const char* full;
        const char* shortText;
    } cases[] = {
        {999, EUnitCurrency::Billions, "999", "999"},
        {1000, EUnitCurrency::Billions, "1 thousand", "1K"},
        {1500, EUnitCurrency::Billions, "1.5 thousand", "1.5K"},
        {1005, EUnitCurrency::Billions, "1.005 thousand", "1.005K"},  // a double would give 1.004
        {1999999, EUnitCurrency::Billions, "1.999 million", "1.999M"},
        {2000000, EUnitCurrency::Billions, "2 million", "2M"},
        {1234000, EUnitCurrency::Thousands, "1234 thousand", "1234K"},
        {5000000000000, EUnitCurrency::Billions, "5000 billion", "5000_TEXT_SHORT_BILLION"},
        {5000000000000, EUnitCurrency::Trillions, "5 trillion", "5_TEXT_SHORT_TRILLION"},
        {18446744073709551615u, EUnitCurrency::Quadrillions, "18446.744_TEXT_QUARALLION",
         "18446.744_TEXT_SHORT_QUARALLION"},
    };
    // Some expected texts hold a label key such as TEXT_SHORT_TRILLION instead of a word, so those
    // rows depend on which labels the fixture's languages define.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.number);
        EXPECT_EQ(MyUtilities::ConvertNumberToFullCurrencyString(test.number, test.highest), test.full);
        EXPECT_EQ(MyUtilities::ConvertNumberToShortCurrencyString(test.number, test.highest), test.shortText);
    }
    EXPECT_EQ(MyUtilities::ConvertNumberToFullCurrencyString(1250, EUnitCurrency::Billions, ","),
              "1,25 thousand");
}

// The highest unit absorbs everything above it: 2 days and 3 hours from Hour are 48 + 3 = 51
// hours.
TEST_F(LocalizedTexts, TimeFromTheHighestUnitCarriesTheWholeAmountInItsTopUnit) {
    const struct {
        const char* what;
        std::chrono::seconds span;
        EUnitTime highest;
        // Positions are counted from the first unit that is not zero, and later zeros use one up.
        // 3605 seconds from Hour with two positions are 1 hour and 0 minutes, so the 5 seconds are
        // never reached and the text is "1 hour".
        int maxUnits;
        bool showZero;
        const char* text;
    } cases[] = {
        {"seconds alone carry the whole span", 3700s, EUnitTime::Second, 2, false, "3700 seconds"},
        {"hours carry the days above them", 2 * 86400s + 3 * 3600s, EUnitTime::Hour, 2, false, "51 hours"},
        {"two units from the top", 3700s, EUnitTime::Hour, 2, false, "1 hour 1 minute"},
        {"a zero unit still uses a position", 3605s, EUnitTime::Hour, 2, false, "1 hour"},
        {"zeros shown when asked", 3605s, EUnitTime::Hour, 3, true, "1 hour 0 minute 5 seconds"},
        {"leading zeros use no position", 65s, EUnitTime::Day, 2, false, "1 minute 5 seconds"},
        {"days with their components", 86400s + 7200s + 60s, EUnitTime::Day, 3, false,
         "1 day 2 hours 1 minute"},
        {"a single unit", 90061s, EUnitTime::Day, 1, false, "1 day"},
        {"nothing for an empty span", 0s, EUnitTime::Minute, 2, false, ""},
        {"zero of the top unit when asked", 0s, EUnitTime::Minute, 2, true, "0 minute 0 second"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(MyUtilities::ConvertTimeSpanToFullTimeString(test.span, test.highest, test.maxUnits,
                                                               test.showZero),
                  test.text);
    }
    // 3700 seconds are 1 hour, 1 minute and 40 seconds; the default count of units leaves the
    // seconds out.
    EXPECT_EQ(MyUtilities::ConvertTimeSpanToShortTimeString(3700s, EUnitTime::Hour), "1 h 1 m");
}

TEST_F(LocalizedTexts, TimeDownToTheSmallestUnitWritesEveryUnitFromDays) {
    const std::chrono::seconds span = 2 * 86400s + 3 * 3600s + 4 * 60s + 5s;
    // With a bool as third argument the unit is the smallest one to write, and the text starts
    // from days. The test above passes a count there, and its unit is the highest.
    EXPECT_EQ(MyUtilities::ConvertTimeSpanToFullTimeString(span, EUnitTime::Second, false),
              "2 days 3 hours 4 minutes 5 seconds");
    EXPECT_EQ(MyUtilities::ConvertTimeSpanToFullTimeString(span, EUnitTime::Hour, false), "2 days 3 hours");
    EXPECT_EQ(MyUtilities::ConvertTimeSpanToFullTimeString(3600s, EUnitTime::Second, true),
              "0 day 1 hour 0 minute 0 second");
    // A number that stands for no unit gives an empty text.
    EXPECT_EQ(MyUtilities::ConvertTimeSpanToFullTimeString(span, static_cast<EUnitTime>(4), false), "");
    EXPECT_EQ(MyUtilities::ConvertTimeSpanToShortTimeString(3660s, EUnitTime::Minute, false), "1 h 1 m");
}

TEST_F(LocalizedTexts, LabelsFollowTheLanguage) {
    // Nothing is rebuilt between the switch and the conversions, so labels must be looked up at
    // each call. The decimal point stays a point, because it comes from the separator argument and
    // not from the language.
    session.manager().LoadLanguage(MyLocalizationManager::ELanguage::French);
    EXPECT_EQ(MyUtilities::ConvertNumberToFullCurrencyString(1500), "1.5 mille");
    EXPECT_EQ(MyUtilities::ConvertTimeSpanToFullTimeString(7260s, EUnitTime::Hour), "2 heures 1 minute");
}

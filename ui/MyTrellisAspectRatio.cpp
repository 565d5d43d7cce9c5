/*
 * Turns a width and height into a ratio rounded to one or two decimals. Screen sizes and stored
 * ratio points go through the same GetRatio, so a screen sitting exactly on a point compares equal
 * to it.
 */
#include "MyTrellisAspectRatio.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/ui/Screen.h"

namespace {

// Half to even, as the rounding a person would do by hand is not: 1.75 -> 1.8, 1.65 -> 1.6.
float roundHalfToEven(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    const double lower = std::floor(scaled);
    const double rest = scaled - lower;
    double whole = lower;
    constexpr double kTie = 1e-9;  // a tie written in decimals is rarely exact in binary
    // At one digit 16:9 is 17.78 once scaled, so rest is 0.78 and the result 1.8. 1.25 scales to
    // 12.5, a tie, and stays at the even 12, giving 1.2.
    if (rest > 0.5 + kTie)
        whole = lower + 1;
    else if (std::fabs(rest - 0.5) <= kTie)
        whole = std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return static_cast<float>(whole / scale);
}

}  // namespace

float MyTrellisAspectRatio::GetRatio(platform::Vec2 resolution) const {
    if (resolution.y == 0) return 0;
    // The cast keeps the division in double, and the enum's value is the digit count.
    return roundHalfToEven(static_cast<double>(resolution.x) / resolution.y,
                           static_cast<int>(mRoundingRatio));
}

float MyTrellisAspectRatio::GetCurrentRatio() const {
    return GetRatio(platform::Screen::of(world()).size());
}

float MyTrellisAspectRatio::Rounded(platform::Vec2 point) const {
    return GetRatio(point);
}

void MyTrellisAspectRatio::visitRatioFields(platform::FieldVisitor& fields) {
    fields.field("mRoundingRatio", mRoundingRatio, ERoundingRatio::OneDigit, ERoundingRatio::TwoDigits);
    fields.field("mHighestRatio", mHighestRatio);
    fields.field("mHighRatio", mHighRatio);
    fields.field("mDefaultHighRatio", mDefaultHighRatio);
    fields.field("mDefaultLowRatio", mDefaultLowRatio);
    fields.field("mLowRatio", mLowRatio);
    fields.field("mLowestRatio", mLowestRatio);
}

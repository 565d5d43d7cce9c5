#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// What the aspect-ratio anchor and scaler share: the screen ratio (width / height) rounded half to even,
// and the stored ratio points that split screens into classes, from the tallest phones down to tablets.
class MyTrellisAspectRatio : public platform::Component {
  public:
    enum class ERoundingRatio { OneDigit = 1, TwoDigits = 2 };
    enum class ELevel { Three = 0, Five = 1 };
    enum class EFrequency { OneTimeOnly = 0, EverytimeActive = 1 };

    // The ratio of a size, rounded; 0 for a size without height (a minimised window).
    float GetRatio(platform::Vec2 resolution) const;
    float GetCurrentRatio() const;
    // A stored point's value rounded like the screen ratio.
    float Rounded(platform::Vec2 point) const;
    static float Value(platform::Vec2 point) { return point.y != 0 ? point.x / point.y : 0; }

    ERoundingRatio RoundingRatio() const { return mRoundingRatio; }
    void RoundingRatio(ERoundingRatio rounding) { mRoundingRatio = rounding; }

    platform::Vec2 mHighestRatio{18.5f, 9};
    platform::Vec2 mHighRatio{18, 9};
    platform::Vec2 mDefaultHighRatio{16.3f, 9};
    platform::Vec2 mDefaultLowRatio{15.7f, 9};
    platform::Vec2 mLowRatio{16, 10};
    platform::Vec2 mLowestRatio{4, 3};

  protected:
    void visitRatioFields(platform::FieldVisitor& fields);

    ERoundingRatio mRoundingRatio = ERoundingRatio::OneDigit;
};

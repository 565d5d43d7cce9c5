#pragma once

#include "MyTrellisAspectRatio.h"

// Scales its object by the screen's aspect ratio: in fixed steps, or interpolated between the stored
// ratio points (and on past the outer ones, unclamped).
class MyTrellisAspectRatioScaler : public MyTrellisAspectRatio {
  public:
    using EScaleLevel = ELevel;
    using EScaleFrequency = EFrequency;
    enum class EScaleType { Dynamic = 0, Fixed = 1 };

    // Applies the scale for the current screen; nothing while the screen has no height.
    void Scale();
    // The scale for a screen ratio.
    platform::Vec2 ScaleFor(float ratio) const;

    platform::Vec2 mHighestScale{1, 1}, mHighScale{1, 1}, mDefaultScale{1, 1}, mLowScale{1, 1},
        mLowestScale{1, 1};
    EScaleLevel mScaleLevel = EScaleLevel::Three;
    EScaleFrequency mScaleFrequency = EScaleFrequency::OneTimeOnly;
    EScaleType mScaleType = EScaleType::Dynamic;

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onEnable() override;
};

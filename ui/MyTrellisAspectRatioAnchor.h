#pragma once

#include "MyTrellisAspectRatio.h"

// Picks one of three or five stored layouts of its widget (pivot, anchors, corner offsets) by the screen's
// aspect ratio: Highest for the tallest phones down to Lowest for tablets.
class MyTrellisAspectRatioAnchor : public MyTrellisAspectRatio {
  public:
    using EAnchorLevel = ELevel;
    using EAnchorFrequency = EFrequency;
    struct Layout {
        platform::Vec2 pivot{0.5f, 0.5f};
        platform::Vec2 anchorMin{0.5f, 0.5f};
        platform::Vec2 anchorMax{0.5f, 0.5f};
        platform::Vec2 offsetMin{-50, -50};
        platform::Vec2 offsetMax{50, 50};
    };

    // Applies the layout for the current screen; nothing while the screen has no height.
    void Anchor();

    Layout mHighest, mHigh, mDefault, mLow, mLowest;
    EAnchorLevel mAnchorLevel = EAnchorLevel::Three;
    EAnchorFrequency mAnchorFrequency = EAnchorFrequency::OneTimeOnly;

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onEnable() override;

  private:
    const Layout& Pick(float ratio) const;
};

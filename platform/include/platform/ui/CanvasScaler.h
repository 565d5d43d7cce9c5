#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Scales a root canvas so that layouts authored for a reference resolution fit any screen.
//
// Match rule ("expand"): scale = min(screen width / reference width, screen height / reference height).
// The whole reference rectangle always fits on screen, nothing authored is cut off, and the canvas
// gains room along the screen's longer side: a 2340x1080 screen with a 1920x1080 reference gets scale
// 1 and a 2340x1080 canvas. The game picks references close to the screen's aspect, so the extra room
// stays small.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    static constexpr Vec2 kDefaultReferenceResolution{1920, 1080};

    ScaleMode scaleMode() const { return mScaleMode; }
    void setScaleMode(ScaleMode mode);
    Vec2 referenceResolution() const { return mReferenceResolution; }
    // Sizes below one pixel are refused (logged) and the resolution stays.
    void setReferenceResolution(Vec2 resolution);
    // The factor of the constant-pixel-size mode.
    float constantScaleFactor() const { return mConstantScaleFactor; }
    void setConstantScaleFactor(float factor);

    // The canvas scale this scaler asks for on a screen of that size.
    float scaleFactorFor(Vec2 screenSize) const;

    void visitFields(FieldVisitor& fields) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void refreshCanvas();

    ScaleMode mScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 mReferenceResolution = kDefaultReferenceResolution;
    float mConstantScaleFactor = 1;
};

}  // namespace platform

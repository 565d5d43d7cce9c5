#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A picture named by its resource path ("Sprites/Avatar/img_avatar_1"); the renderer loads it.
// Filled images show only part of the picture: a bar from one edge, or a pie slice from a clock hand.
class Image : public Graphic, public LayoutSource {
  public:
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginBottom = 0, kOriginRight = 1, kOriginTop = 2, kOriginLeft = 3;

    std::string sprite;
    Vec2 spriteSize;  // the picture's own size in pixels when known, (0, 0) otherwise
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void setSprite(std::string name, Vec2 size = {});

    float fillAmount() const { return mFillAmount; }
    void setFillAmount(float amount);  // clamped to [0, 1]

    // Sizes the rectangle to the picture's own size; does nothing while that size is unknown.
    void setNativeSize();

    // Where the picture is drawn, in the object's own space: the rectangle, shrunk about the pivot to the
    // picture's proportions when preserveAspect is on.
    Rect drawRect() const;
    // For horizontal and vertical fills: the part of drawRect that is shown.
    Rect filledRect() const;
    // For radial fills: the angle the slice starts at (degrees, counter-clockwise from +x) and its signed
    // sweep (negative when clockwise).
    float radialStartDegrees() const;
    float radialSweepDegrees() const;
    // Whether a point in the object's own space shows the picture, fill included.
    bool isFilledAt(Vec2 localPoint) const;

    float minSize(int) const override { return 0; }
    float preferredSize(int axis) const override { return axis == 0 ? spriteSize.x : spriteSize.y; }

    void visitFields(FieldVisitor& fields) override;

  private:
    float mFillAmount = 1;
};

}  // namespace platform

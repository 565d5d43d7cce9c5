#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Assets.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// A picture, usually loaded by its resource path ("Sprites/Avatar/img_avatar_1").
// Filled images show only part of the picture: a bar from one edge, or a pie slice from a clock hand.
class Image : public Graphic, public LayoutSource {
  public:
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginBottom = 0, kOriginRight = 1, kOriginTop = 2, kOriginLeft = 3;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::shared_ptr<const Sprite>& sprite() const { return mSprite; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
    // Loads the picture from the current world's resources. A missing file still leaves a sprite that
    // carries the path (and draws nothing), so layouts read the same with or without generated art.
    void setSprite(std::string_view resourcePath);
    // Names a picture whose file is not loaded (tests, pictures the renderer makes itself).
    void setSprite(std::string_view resourcePath, Vec2 size);
    const std::string& spritePath() const;  // "" without a sprite
    Vec2 spriteSize() const;                // the picture's own size in pixels; (0, 0) when unknown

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
    float preferredSize(int axis) const override { return axis == 0 ? spriteSize().x : spriteSize().y; }

    void visitFields(FieldVisitor& fields) override;

  private:
    std::shared_ptr<const Sprite> mSprite;
    float mFillAmount = 1;
};

}  // namespace platform

/*
 * Keeps an image's sprite and works out which part of the object's rectangle the picture covers.
 * drawRect fits the picture into the rectangle, filledRect cuts the result down for horizontal and
 * vertical fills, and isFilledAt answers for a single point, handling radial fills by angle. The
 * sprite may be a stand-by record with just a path, a name and a size, so the geometry checks for
 * sizes of zero.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/World.h"

namespace platform {

namespace {
std::shared_ptr<const Sprite> namedSprite(std::string_view resourcePath, Vec2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(resourcePath);
    // "ui/icons/star" is named "star"; a path without a slash is its own name.
    size_t slash = sprite->path.rfind('/');
    sprite->name = slash == std::string::npos ? sprite->path : sprite->path.substr(slash + 1);
    sprite->rect = {0, 0, size.x, size.y};
    return sprite;
}
}  // namespace

void Image::setSprite(std::string_view resourcePath) {
    if (resourcePath.empty()) {
        mSprite.reset();
        return;
    }
    World* world = World::current();
    mSprite = world ? world->resources().loadSprite(resourcePath, Resources::IfMissing::Warn) : nullptr;
    // A picture that could not be loaded is still remembered by its path, so spritePath goes on
    // reporting it. Its size is zero, which makes setNativeSize do nothing.
    if (!mSprite) mSprite = namedSprite(resourcePath, {});
}

void Image::setSprite(std::string_view resourcePath, Vec2 size) {
    mSprite = namedSprite(resourcePath, size);
}

const std::string& Image::spritePath() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    return mSprite ? mSprite->path : none;
}

Vec2 Image::spriteSize() const {
    return mSprite ? mSprite->size() : Vec2();
}

void Image::setFillAmount(float amount) {
    mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    Vec2 size = spriteSize();
    if (size.x <= 0 || size.y <= 0) return;
    RectLayout layout = gameObject()->rectLayout();
    layout.anchorMax = layout.anchorMin;  // a fixed size cannot also stretch with the parent
    layout.sizeDelta = size;
    gameObject()->setRectLayout(layout);
}

Rect Image::drawRect() const {
    Rect area = gameObject()->rect();
    Vec2 spriteSize = this->spriteSize();
    if (!preserveAspect || type == ImageType::Sliced || spriteSize.x <= 0 || spriteSize.y <= 0 ||
        area.width <= 0 || area.height <= 0)
        return area;
    Vec2 pivot = gameObject()->rectLayout().pivot;
    float pictureRatio = spriteSize.x / spriteSize.y;
    // A 200 x 100 picture in a 100 x 100 area has ratio 2 against 1, so it keeps the width of 100
    // and gets a height of 50. A pivot of 0.5 then moves it by half of the 50 left over, which is
    // 25.
    if (pictureRatio > area.width / area.height) {
        float height = area.width / pictureRatio;
        area.y += (area.height - height) * pivot.y;
        area.height = height;
    } else {
        float width = area.height * pictureRatio;
        area.x += (area.width - width) * pivot.x;
        area.width = width;
    }
    return area;
}

Rect Image::filledRect() const {
    Rect area = drawRect();
    if (type != ImageType::Filled) return area;
    if (fillMethod == FillMethod::Horizontal) {
        float width = area.width * mFillAmount;
        if (fillOrigin == 1) area.x += area.width - width;
        area.width = width;
    } else if (fillMethod == FillMethod::Vertical) {
        float height = area.height * mFillAmount;
        if (fillOrigin == 1) area.y += area.height - height;
        area.height = height;
    }
    // A radial fill arrives here uncut, with the whole drawRect.
    return area;
}

// The angles are in the same terms as atan2 in isFilledAt: 0 points right and 90 up, so the bottom
// is 270.
float Image::radialStartDegrees() const {
    switch (fillOrigin) {
        case kOriginRight:
            return 0;
        case kOriginTop:
            return 90;
        case kOriginLeft:
            return 180;
        default:
            return 270;
    }
}

// Clockwise is negative, so a clockwise fill of 0.25 sweeps -90 degrees.
float Image::radialSweepDegrees() const {
    return 360.0f * mFillAmount * (fillClockwise ? -1.0f : 1.0f);
}

bool Image::isFilledAt(Vec2 localPoint) const {
    Rect area = drawRect();
    if (!area.contains(localPoint)) return false;
    if (type != ImageType::Filled) return true;
    if (fillMethod != FillMethod::Radial360) return filledRect().contains(localPoint);
    // Without this, points exactly on the start angle would count as filled, since they have
    // travelled 0 degrees.
    if (mFillAmount <= 0) return false;
    if (mFillAmount >= 1) return true;
    Vec2 fromCentre = localPoint - area.center();
    float angle = normalizeDegrees(std::atan2(fromCentre.y, fromCentre.x) / kDegToRad);
    // Measures how far the fill must turn from its start to reach the point. Clockwise from the
    // top, a point straight to the right is 90 - 0 = 90 degrees on, which a fill of 0.25 just
    // reaches.
    float travelled = fillClockwise ? normalizeDegrees(radialStartDegrees() - angle)
                                    : normalizeDegrees(angle - radialStartDegrees());
    return travelled <= 360.0f * mFillAmount;
}

void Image::visitFields(FieldVisitor& fields) {
    Graphic::visitFields(fields);
    // The picture travels as its path, with the size when the file is not at hand.
    std::string path = spritePath();
    Vec2 size = spriteSize();
    fields.field("sprite", path);
    fields.field("spriteSize", size);
    // The visitor may have changed the local copies. The sprite is set again only for a different
    // path, so a visitor that merely reads triggers no load.
    if (path != spritePath()) {
        setSprite(path);
        if (spriteSize() == Vec2() && size != Vec2()) setSprite(path, size);
    }
    fields.field("imageType", type, ImageType::Simple,
                 ImageType::Filled);  // "type" names the component class in templates
    fields.field("fillMethod", fillMethod, FillMethod::Horizontal, FillMethod::Radial360);
    fields.field("fillOrigin", fillOrigin, kOriginBottom, kOriginLeft);
    fields.field("fillClockwise", fillClockwise);
    fields.field("fillAmount", mFillAmount);
    // The visitor writes to the field directly, past the clamp in setFillAmount.
    mFillAmount = std::clamp(mFillAmount, 0.0f, 1.0f);
    fields.field("preserveAspect", preserveAspect);
}

}  // namespace platform

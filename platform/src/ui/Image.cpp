#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"

namespace platform {

void Image::setSprite(std::string name, Vec2 size) {
    sprite = std::move(name);
    spriteSize = size;
}

void Image::setFillAmount(float amount) {
    mFillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::setNativeSize() {
    if (spriteSize.x <= 0 || spriteSize.y <= 0) return;
    RectLayout layout = gameObject()->rectLayout();
    layout.anchorMax = layout.anchorMin;  // a fixed size cannot also stretch with the parent
    layout.sizeDelta = spriteSize;
    gameObject()->setRectLayout(layout);
}

Rect Image::drawRect() const {
    Rect area = gameObject()->rect();
    if (!preserveAspect || type == ImageType::Sliced || spriteSize.x <= 0 || spriteSize.y <= 0 ||
        area.width <= 0 || area.height <= 0)
        return area;
    Vec2 pivot = gameObject()->rectLayout().pivot;
    float pictureRatio = spriteSize.x / spriteSize.y;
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
    return area;
}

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

float Image::radialSweepDegrees() const {
    return 360.0f * mFillAmount * (fillClockwise ? -1.0f : 1.0f);
}

bool Image::isFilledAt(Vec2 localPoint) const {
    Rect area = drawRect();
    if (!area.contains(localPoint)) return false;
    if (type != ImageType::Filled) return true;
    if (fillMethod != FillMethod::Radial360) return filledRect().contains(localPoint);
    if (mFillAmount <= 0) return false;
    if (mFillAmount >= 1) return true;
    Vec2 fromCentre = localPoint - area.center();
    float angle = normalizeDegrees(std::atan2(fromCentre.y, fromCentre.x) / kDegToRad);
    float travelled = fillClockwise ? normalizeDegrees(radialStartDegrees() - angle)
                                    : normalizeDegrees(angle - radialStartDegrees());
    return travelled <= 360.0f * mFillAmount;
}

void Image::visitFields(FieldVisitor& fields) {
    Graphic::visitFields(fields);
    fields.field("sprite", sprite);
    fields.field("spriteSize", spriteSize);
    fields.field("imageType", type);  // "type" names the component class in templates
    fields.field("fillMethod", fillMethod);
    fields.field("fillOrigin", fillOrigin);
    fields.field("fillClockwise", fillClockwise);
    fields.field("fillAmount", mFillAmount);
    mFillAmount = std::clamp(mFillAmount, 0.0f, 1.0f);
    fields.field("preserveAspect", preserveAspect);
}

}  // namespace platform

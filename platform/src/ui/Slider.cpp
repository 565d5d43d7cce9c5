/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle. Changes
 * made through the setters go through set(), which clamps, skips equal values, redraws and then
 * notifies if asked. Dragging takes the opposite path to drawing: the pointer's place along the
 * sliding area becomes a fraction, which is turned into a value. Direction decides the axis and
 * whether the fraction is mirrored.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectUtility.h"

namespace platform {

void Slider::setValue(float value) {
    set(value, true);
}

void Slider::setValueWithoutNotify(float value) {
    set(value, false);
}

void Slider::setMinValue(float minimum) {
    if (mMinValue == minimum) return;
    mMinValue = minimum;
    set(mValue, true);
    // set() returns early when the value stays the same, yet its place in the range has moved: 5
    // is at 0.5 in 0 to 10, but at 0.75 in -10 to 10.
    updateVisuals();
}

void Slider::setMaxValue(float maximum) {
    if (mMaxValue == maximum) return;
    mMaxValue = maximum;
    set(mValue, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    if (mWholeNumbers == wholeNumbers) return;
    mWholeNumbers = wholeNumbers;
    set(mValue, true);
    updateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it counts as the start.
    if (std::fabs(mMaxValue - mMinValue) < 1e-6f) return 0;
    return std::clamp((mValue - mMinValue) / (mMaxValue - mMinValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(mMinValue + (mMaxValue - mMinValue) * std::clamp(fraction, 0.0f, 1.0f));
}

// With the minimum above the maximum no value satisfies both; the minimum wins then, so that setting
// the minimum before the maximum lands on the minimum at once (std::clamp would be undefined).
float Slider::clamped(float value) const {
    value = std::max(std::min(value, mMaxValue), mMinValue);
    if (mWholeNumbers) value = std::round(value);
    return value;
}

void Slider::set(float value, bool notify) {
    float next = clamped(value);
    // Listeners hear only of real changes, and a drag within one whole-number step stays silent.
    if (next == mValue) return;
    mValue = next;
    // Drawn before notifying, so a listener sees the slider already in its new place.
    updateVisuals();
    if (notify) onValueChanged(mValue);
}

void Slider::setFillRect(GameObject* fill) {
    mFillRect = fill;
    updateVisuals();
}

void Slider::setHandleRect(GameObject* handle) {
    mHandleRect = handle;
    updateVisuals();
}

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::updateVisuals() {
    float fraction = normalizedValue();
    if (GameObject* fill = mFillRect.get()) {
        RectLayout layout = fill->rectLayout();
        // Anchors are reset to the full area first, so the cross axis stretches and nothing is
        // left from an earlier direction. At fraction 0.3 the fill then spans 0 to 0.3, or 0.7 to
        // 1 when reversed. A filled image keeps the full area and cuts itself instead.
        layout.anchorMin = {0, 0};
        layout.anchorMax = {1, 1};
        Image* image = fill->getComponent<Image>();
        if (image && image->type == ImageType::Filled)
            image->setFillAmount(fraction);
        else if (reversed())
            setAxisValue(layout.anchorMin, axis(), 1 - fraction);
        else
            setAxisValue(layout.anchorMax, axis(), fraction);
        fill->setRectLayout(layout);
    }
    if (GameObject* handle = mHandleRect.get()) {
        RectLayout layout = handle->rectLayout();
        layout.anchorMin = {0, 0};
        layout.anchorMax = {1, 1};
        // Both anchors get the same point, so along this axis the handle keeps the size given by
        // its sizeDelta.
        float at = reversed() ? 1 - fraction : fraction;
        setAxisValue(layout.anchorMin, axis(), at);
        setAxisValue(layout.anchorMax, axis(), at);
        handle->setRectLayout(layout);
    }
}

void Slider::onPointerDown(PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (!mayDrag()) return;
    // Cleared for each press, as an offset from an earlier grab would shift a press on the track.
    mGrabOffset = {};
    GameObject* handle = mHandleRect.get();
    // Grabbing the handle off its centre must not make it jump, so the distance is remembered and
    // the value stays put. A press elsewhere moves the handle there at once.
    if (handle && handle->containsWorldPoint(event.position))
        mGrabOffset = handle->worldToLocal(event.position) - handle->rect().center();
    else
        updateDrag(event);
}

void Slider::onDrag(PointerEventData& event) {
    if (mayDrag()) updateDrag(event);
}

// The value follows the pointer along the area the handle slides in (or the fill area without one).
void Slider::updateDrag(const PointerEventData& event) {
    GameObject* handle = mHandleRect.get();
    GameObject* fill = mFillRect.get();
    // The handle's parent comes first, then the fill's parent; with neither there is nothing to
    // measure against.
    GameObject* area = handle && handle->parent() ? handle->parent() : fill ? fill->parent() : nullptr;
    if (!area) return;
    Rect bounds = area->rect();
    float length = axisValue(bounds.size(), axis());
    // An area with no length can't give a fraction, so the value is left alone.
    if (length <= 0) return;
    Vec2 local = area->worldToLocal(event.position) - mGrabOffset;
    float start = axis() == 0 ? bounds.x : bounds.y;
    // A pointer beyond either end holds the value at that end. In an area from -100 to 100, a
    // local 50 gives 150 / 200 = 0.75.
    float fraction = std::clamp((axisValue(local, axis()) - start) / length, 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1 - fraction : fraction);
}

void Slider::awake() {
    // visitFields exposes the value without applying the limits, so they are applied here, without
    // notifying.
    mValue = clamped(mValue);
    updateVisuals();
}

void Slider::visitFields(FieldVisitor& fields) {
    Selectable::visitFields(fields);
    fields.field("direction", direction, SliderDirection::LeftToRight, SliderDirection::TopToBottom);
    fields.field("minValue", mMinValue);
    fields.field("maxValue", mMaxValue);
    fields.field("wholeNumbers", mWholeNumbers);
    fields.field("value", mValue);
    fields.field("fillRect", mFillRect);
    fields.field("handleRect", mHandleRect);
}

}  // namespace platform

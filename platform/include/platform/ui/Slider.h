#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or dragging
// along the slider. Every change of the value, by code or by hand, is clamped (and rounded with whole
// numbers) and notifies listeners only when the value really changes.
class Slider : public Selectable, public DragHandler {
  public:
    Event<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return mValue; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float minValue() const { return mMinValue; }
    void setMinValue(float minimum);
    float maxValue() const { return mMaxValue; }
    void setMaxValue(float maximum);
    bool wholeNumbers() const { return mWholeNumbers; }
    void setWholeNumbers(bool wholeNumbers);
    // The value as a fraction of the range, 0 at the minimum.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    // The fill stretches from the start to the value; the handle sits at the value. Both are placed
    // by their anchors inside their parents (the fill area and the handle's slide area).
    GameObject* fillRect() const { return mFillRect.get(); }
    void setFillRect(GameObject* fill);
    GameObject* handleRect() const { return mHandleRect.get(); }
    void setHandleRect(GameObject* handle);

    // A press on the handle grabs it where it was touched; a press elsewhere moves the value there.
    void onPointerDown(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;

    void visitFields(FieldVisitor& fields) override;

  protected:
    void awake() override;

  private:
    float clamped(float value) const;
    void set(float value, bool notify);
    void updateVisuals();
    void updateDrag(const PointerEventData& event);
    bool mayDrag() const { return isActiveAndEnabled() && isInteractable(); }
    int axis() const;
    bool reversed() const;

    float mMinValue = 0;
    float mMaxValue = 1;
    bool mWholeNumbers = false;
    float mValue = 0;
    Ref<GameObject> mFillRect;
    Ref<GameObject> mHandleRect;
    Vec2 mGrabOffset;  // where the handle was grabbed, from its centre
};

}  // namespace platform

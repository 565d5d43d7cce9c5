#include "platform/ui/Toggle.h"

#include "platform/Fields.h"

namespace platform {

void Toggle::setIsOn(bool on) {
    set(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (mIsOn == on) return;
    mIsOn = on;
    showCheck();
    onShown(mIsOn);
    if (notify) onValueChanged(mIsOn);
}

void Toggle::setCheckGraphic(Graphic* graphic) {
    mCheckGraphic = graphic;
    showCheck();
}

// The check mark is shown by its tint's alpha, so its own colour and enabled flag stay the layout's.
void Toggle::showCheck() {
    if (Graphic* check = mCheckGraphic.get()) check->crossFadeTint({1, 1, 1, mIsOn ? 1.0f : 0.0f}, 0);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!mIsOn);
}

void Toggle::awake() {
    showCheck();
}

void Toggle::visitFields(FieldVisitor& fields) {
    Selectable::visitFields(fields);
    fields.field("isOn", mIsOn);
    fields.field("checkGraphic", mCheckGraphic);
}

}  // namespace platform

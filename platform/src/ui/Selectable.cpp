/*
 * Tracks whether a widget is pressed, hovered or disabled and tints its graphic to match. Pointer
 * events set two flags, currentSelectionState ranks them together with interactability, and
 * doStateTransition turns the resulting state into a tint fade. Enabling and disabling apply their
 * tint at once.
 */
#include "platform/ui/Selectable.h"

#include "platform/Fields.h"

namespace platform {

Color ColorBlock::colorFor(SelectionState state) const {
    Color base = normalColor;
    switch (state) {
        case SelectionState::Highlighted:
            base = highlightedColor;
            break;
        case SelectionState::Pressed:
            base = pressedColor;
            break;
        case SelectionState::Disabled:
            base = disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    // The multiplier scales alpha as well, so 0.5 also makes an opaque colour half transparent.
    return {base.r * colorMultiplier, base.g * colorMultiplier, base.b * colorMultiplier,
            base.a * colorMultiplier};
}

void Selectable::setInteractable(bool interactable) {
    if (mInteractable == interactable) return;
    mInteractable = interactable;
    // An inactive widget is skipped, because onEnable works out its state anyway.
    if (isActiveAndEnabled()) doStateTransition(currentSelectionState(), false);
}

// The widget's own flag is not enough: an enabled CanvasGroup on it or on any ancestor can switch
// it off.
bool Selectable::isInteractable() const {
    if (!mInteractable) return false;
    for (const GameObject* at = gameObject(); at; at = at->parent())
        for (const CanvasGroup* group : at->getComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

// Without an assigned graphic, the one on the same object is tinted.
Graphic* Selectable::targetGraphic() const {
    if (Graphic* set = mTargetGraphic.get()) return set;
    return getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    mTargetGraphic = graphic;
}

// The order is the priority. Disabled hides a press, and a press hides a hover, so a widget held
// down stays pressed when the pointer slides off it.
SelectionState Selectable::currentSelectionState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (mPointerDown) return SelectionState::Pressed;
    if (mPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::onPointerDown(PointerEventData&) {
    // The flag is kept even while the widget is disabled; the computed state hides it until the
    // widget becomes interactable again.
    mPointerDown = true;
    doStateTransition(currentSelectionState(), false);
}

void Selectable::onPointerUp(PointerEventData&) {
    mPointerDown = false;
    doStateTransition(currentSelectionState(), false);
}

void Selectable::onPointerEnter(PointerEventData&) {
    mPointerInside = true;
    doStateTransition(currentSelectionState(), false);
}

void Selectable::onPointerExit(PointerEventData&) {
    mPointerInside = false;
    doStateTransition(currentSelectionState(), false);
}

void Selectable::doStateTransition(SelectionState state, bool instant) {
    // With another transition mode the state is still tracked but leaves the graphic alone.
    if (transition != Transition::ColorTint) return;
    if (Graphic* graphic = targetGraphic())
        graphic->crossFadeTint(colors.colorFor(state), instant ? 0.0f : colors.fadeDuration);
}

void Selectable::onEnable() {
    doStateTransition(currentSelectionState(), true);
}

void Selectable::onDisable() {
    // A press or hover in progress is forgotten; the widget comes back looking normal.
    mPointerDown = false;
    mPointerInside = false;
    // Normal is passed directly, since the computed state could still be Disabled.
    doStateTransition(SelectionState::Normal, true);
}

void Selectable::visitFields(FieldVisitor& fields) {
    fields.field("interactable", mInteractable);
    fields.field("transition", transition, Transition::None, Transition::ColorTint);
    fields.field("targetGraphic", mTargetGraphic);
    fields.field("normalColor", colors.normalColor);
    fields.field("highlightedColor", colors.highlightedColor);
    fields.field("pressedColor", colors.pressedColor);
    fields.field("disabledColor", colors.disabledColor);
    fields.field("colorMultiplier", colors.colorMultiplier);
    fields.field("fadeDuration", colors.fadeDuration);
}

}  // namespace platform

#include "platform/ui/Button.h"

namespace platform {

void Button::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick();
}

void Button::submit() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick();
    // A listener may have switched the button off or deactivated it.
    if (!isActiveAndEnabled() || !isInteractable()) return;
    doStateTransition(SelectionState::Pressed, false);
    stopCoroutine(std::string_view("finishSubmit"));
    startCoroutine(finishSubmit(), "finishSubmit");
}

Routine Button::finishSubmit() {
    co_await WaitForSeconds{colors.fadeDuration};
    doStateTransition(currentSelectionState(), false);
}

}  // namespace platform

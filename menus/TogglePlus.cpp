/*
 * Finds the toggle beside it on each enabling, shows its current state and then follows onShown.
 */
#include "TogglePlus.h"

#include "platform/GameObject.h"

void TogglePlus::onEnable() {
    // Enabling can happen many times; without this each one would add another handler.
    if (platform::Toggle* old = mToggle.get(); old && mToken) old->onShown.remove(mToken);
    mToggle = gameObject()->getComponent<platform::Toggle>();
    platform::Toggle* toggle = mToggle.get();
    if (!toggle) return;
    show(toggle->isOn());
    mToken = toggle->onShown.add([this](bool isOn) { show(isOn); });
}

// Unsubscribes here and not on disabling, so the pictures still follow the toggle while this
// component is disabled.
void TogglePlus::onDestroy() {
    if (platform::Toggle* toggle = mToggle.get(); toggle && mToken) toggle->onShown.remove(mToken);
    mToken = 0;
}

void TogglePlus::show(bool isOn) {
    platform::Toggle* toggle = mToggle.get();
    if (!toggle) return;
    if (platform::Graphic* background = toggle->background()) background->setEnabled(!isOn);
    if (platform::Graphic* check = toggle->checkGraphic()) check->setEnabled(isOn);
}

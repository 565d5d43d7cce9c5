/*
 * Puts a sound ahead of the base toggle's click handling, which runs even without a sound manager.
 */
#include "ToggleCustom.h"

#include "support/MySoundManager.h"

void ToggleCustom::onPointerClick(platform::PointerEventData& event) {
    if (MySoundManager* sounds = MySoundManager::Instance()) sounds->PlaySFX("Sounds/sfx_click");
    Toggle::onPointerClick(event);
}

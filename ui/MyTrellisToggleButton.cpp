/*
 * Takes the switch from a click to a settled state. A click asks for the opposite state, a
 * coroutine slides the knob there frame by frame, and ApplyState then stores the state, swaps
 * pictures and captions and raises OnValueChange; requests without animation go straight to
 * ApplyState. The slide sets mIsToggling, which OnClick checks, and ApplyState clears it. Effects
 * and enabling are separate from this path and touch only the two pictures.
 */
#include "MyTrellisToggleButton.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/World.h"
#include "support/MyResourceManager.h"

void MyTrellisToggleButton::awake() {
    if (mButton) {
        // Clearing first makes this the button's one handler, so a click flips the switch once;
        // listeners added earlier are dropped.
        mButton->onClick.clear();
        mButton->onClick.add([this] { OnClick(); });
    }
}

void MyTrellisToggleButton::OnClick() {
    // mIsToggle changes only on landing, so a click in mid-slide would ask for the same state
    // again and restart the slide.
    if (mIsToggling) return;
    SetToggle(!mIsToggle, true);
}

void MyTrellisToggleButton::SetToggle(bool isToggle, bool isShowAnim) {
    if (isShowAnim && gameObject()->activeInHierarchy()) {
        // The name must match the one passed to startCoroutine, so a new request replaces the
        // running slide.
        stopCoroutine(std::string_view("Slide"));
        startCoroutine(Slide(isToggle), "Slide");
    } else {
        ApplyState(isToggle);
    }
}

platform::Routine MyTrellisToggleButton::Slide(bool isToggle) {
    platform::GameObject* from = (isToggle ? mTurnOffPosition : mTurnOnPosition).get();
    platform::GameObject* to = (isToggle ? mTurnOnPosition : mTurnOffPosition).get();
    platform::GameObject* knob = mToggle ? mToggle->gameObject() : nullptr;
    // With an anchor or the knob missing the state still lands, only without movement; the time
    // check also keeps the division below away from zero.
    if (!from || !to || !knob || mSlideTime <= 0) {
        ApplyState(isToggle);
        co_return;
    }
    // Only the direction and the speed come from the anchors: the knob starts where it is.
    platform::Vec3 target = to->position();
    // Anchors at x 0 and 60 with a slide time of 0.1 give 600 units per second, so a 0.02 s frame
    // moves the knob 12. A knob starting halfway needs half the time.
    platform::Vec3 velocity = (target - from->position()) * (1.0f / mSlideTime);
    mIsToggling = true;
    for (;;) {
        if (!mIsToggling) break;
        platform::Vec3 position = knob->position() + velocity * world().time().deltaTime;
        knob->setPosition(position);
        // Comparing along the direction of travel lets a long frame that overshoots count as
        // arrival. The y axis decides only when there is no horizontal movement.
        bool reachedX = velocity.x != 0 && (velocity.x > 0 ? position.x >= target.x : position.x <= target.x);
        bool reachedY = velocity.x == 0 && velocity.y != 0 &&
                        (velocity.y > 0 ? position.y >= target.y : position.y <= target.y);
        // Anchors at the same place give no velocity and could never report arrival, so the slide
        // ends at once.
        if (reachedX || reachedY || (velocity.x == 0 && velocity.y == 0)) break;
        co_await platform::NextFrame{};
    }
    ApplyState(isToggle);
}

void MyTrellisToggleButton::ApplyState(bool isToggle) {
    mIsToggling = false;
    // Stored before the event at the end, so a subscriber that reads IsToggle sees the new state.
    // The event is raised even when the state did not change.
    mIsToggle = isToggle;
    const std::string& background = isToggle ? mTurnOnSpriteBackground : mTurnOffSpriteBackground;
    const std::string& knob = isToggle ? mTurnOnSpriteToggle : mTurnOffSpriteToggle;
    // An empty path leaves the current picture in place.
    if (mBackground && !background.empty()) mBackground->setSprite(background);
    if (mToggle && !knob.empty()) mToggle->setSprite(knob);
    platform::Text* shown = (isToggle ? mTitleTurnOn : mTitleTurnOff).get();
    platform::Text* hidden = (isToggle ? mTitleTurnOff : mTitleTurnOn).get();
    const std::string& title = isToggle ? mTurnOnTitle : mTurnOffTitle;
    if (shown) {
        shown->gameObject()->setActive(!title.empty());
        shown->text = title;
    }
    if (hidden) hidden->gameObject()->setActive(false);
    platform::GameObject* anchor = (isToggle ? mTurnOnPosition : mTurnOffPosition).get();
    // Puts the knob exactly on its anchor, removing any overshoot from the last step.
    if (anchor && mToggle) mToggle->gameObject()->setPosition(anchor->position());
    OnValueChange(isToggle);
}

void MyTrellisToggleButton::SetActive(bool isActive) {
    gameObject()->setActive(isActive);
}

void MyTrellisToggleButton::SetEnable(bool isEnable) {
    if (mBackground) mBackground->setEnabled(isEnable);
    if (mToggle) mToggle->setEnabled(isEnable);
}

void MyTrellisToggleButton::SetEffect(EEffectType effectType) {
    platform::DrawEffect effect = platform::DrawEffect::None;
    if (effectType == EEffectType::Gray) {
        if (auto material = MyResourceManager::GetMaterialGrayscale()) effect = material->effect;
    } else if (effectType == EEffectType::Dark) {
        if (auto material = MyResourceManager::GetMaterialDarkening()) effect = material->effect;
    }
    if (mBackground) mBackground->effect = effect;
    if (mToggle) mToggle->effect = effect;
    // Records the requested type even when its material was not available and the pictures got no
    // effect.
    mEffectType = effectType;
}

// Turning dark off resets the effect only if dark is the current one: SetDark(false) on a gray
// switch leaves it gray. SetGray mirrors this.
void MyTrellisToggleButton::SetDark(bool isDark) {
    if (isDark)
        Darken();
    else if (mEffectType == EEffectType::Dark)
        Normalize();
}

void MyTrellisToggleButton::SetGray(bool isGray) {
    if (isGray)
        GrayOut();
    else if (mEffectType == EEffectType::Gray)
        Normalize();
}

// mIsToggle, mIsToggling and mEffectType are left out, being runtime state and not layout data.
void MyTrellisToggleButton::visitFields(platform::FieldVisitor& fields) {
    fields.field("mButton", mButton);
    fields.field("mBackground", mBackground);
    fields.field("mToggle", mToggle);
    fields.field("mTitleTurnOn", mTitleTurnOn);
    fields.field("mTitleTurnOff", mTitleTurnOff);
    fields.field("mSlideTime", mSlideTime);
    fields.field("mTurnOnPosition", mTurnOnPosition);
    fields.field("mTurnOnSpriteBackground", mTurnOnSpriteBackground);
    fields.field("mTurnOnSpriteToggle", mTurnOnSpriteToggle);
    fields.field("mTurnOnTitle", mTurnOnTitle);
    fields.field("mTurnOffPosition", mTurnOffPosition);
    fields.field("mTurnOffSpriteBackground", mTurnOffSpriteBackground);
    fields.field("mTurnOffSpriteToggle", mTurnOffSpriteToggle);
    fields.field("mTurnOffTitle", mTurnOffTitle);
    fields.field("mIsEnableSoundClick", mIsEnableSoundClick);
    fields.field("mSFXClick", mSFXClick);
}

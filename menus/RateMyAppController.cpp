/*
 * Runs two timers: a long one until asking is allowed, and a short one between showRating and the
 * dialog. awake restores the long count from the preferences, update advances both and acts when
 * one runs out, and pausing, quitting or finishing stores what is left. The end of the first does
 * not start the second; that takes a call to showRating.
 */
#include "RateMyAppController.h"

#include "MyTrellisManager.h"
#include "platform/Fields.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"

namespace {
platform::Ref<RateMyAppController>& instanceSlot() {
    static platform::Ref<RateMyAppController> slot;
    return slot;
}
// A missing profile counts as no, which makes update finish the controller.
bool canRate() {
    PlayerInfo* profile = PlayerInfo::Instance();
    return profile && profile->CanRateApp();
}
}  // namespace

RateMyAppController* RateMyAppController::Instance() {
    return instanceSlot().get();
}

void RateMyAppController::visitFields(platform::FieldVisitor& fields) {
    fields.field("DELAY_RATE_MY_APP", DELAY_RATE_MY_APP, 0.0f, 1e6f);
}

void RateMyAppController::awake() {
    float left = DELAY_RATE_MY_APP;
    if (platform::Preferences* store = world().preferences()) left = store->getFloat(kKeyTimeRate, left);
    mTimer = MyTimer(left);
    // Silent until showRating sets it.
    mTimerDelayALittle = MyTimer(0);
    mTimerDelayALittle.resetIsJustDone();
    mCounting = true;
    instanceSlot() = this;
}

void RateMyAppController::update(float deltaTime) {
    if (mFinished) return;
    // Tested before the timer advances, so a count that runs out in one update is acted on in the
    // next.
    if (mTimer.IsJustDone()) {
        if (!canRate()) return finish();
        CanShow = true;
        if (OnCanShow) OnCanShow();
    } else if (!mTimer.IsDone()) {
        mTimer.Update(deltaTime);
    }
    if (mTimerDelayALittle.IsJustDone()) {
        // Asked again because the answer may have changed during the delay.
        if (!canRate()) return finish();
        if (MyTrellisManager* manager = MyTrellisManager::FindInstance())
            manager->ShowPopup(EPopupID::DialogRating);
    } else if (!mTimerDelayALittle.IsDone()) {
        mTimerDelayALittle.Update(deltaTime);
    }
}

void RateMyAppController::showRating() {
    mTimerDelayALittle.SetTime(kDelayBeforeDialog);
}

void RateMyAppController::reset() {
    mTimer = MyTimer(DELAY_RATE_MY_APP);
    CanShow = false;
}

void RateMyAppController::finish() {
    // Asking is over for this run: the count is kept as it stands and the component goes.
    saveTimeLeft();
    mFinished = true;
    world().destroy(this);
}

void RateMyAppController::saveTimeLeft() {
    // Before awake mTimer does not hold the restored count, so saving then would overwrite the
    // stored one.
    if (!mCounting) return;
    if (platform::Preferences* store = world().preferences())
        store->setFloat(kKeyTimeRate, std::max(0.0f, mTimer.CurrentTime()));
}

void RateMyAppController::onApplicationPause(bool paused) {
    if (paused) saveTimeLeft();
}

void RateMyAppController::onApplicationQuit() {
    saveTimeLeft();
}

void RateMyAppController::onDestroy() {
    // A later instance may have taken the slot in its awake, and must keep it.
    if (instanceSlot() == this) instanceSlot().reset();
}

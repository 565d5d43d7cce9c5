/*
 * Tracks one ad slot through loading, showing and closing, and turns events into handler calls. A
 * show uses up the loaded state, sends its opening events through the shared core and puts up a
 * house ad, whose end comes back through presentationEnded. The core applies an event's state
 * change first, on the calling thread, and dispatch may follow later on the worker. The core is
 * held weakly, so a slot that outlives it does nothing.
 */
#include "platform/services/AdPlacement.h"

#include "AdClientCore.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace platform {

AdPlacement::AdPlacement(std::weak_ptr<AdClientCore> core, Format format, std::string unitId)
    : mCore(std::move(core)), mFormat(format), mUnitId(std::move(unitId)) {}

std::string AdPlacement::unitId() const {
    std::lock_guard lock(mMutex);
    return mUnitId;
}

GameObject* AdPlacement::houseAd() const {
    return mHouseAd.get();
}

// The count rises even for a destroyed slot. The id is written under the lock because unitId may
// be read from another thread, and the lock is released before the core takes its own.
void AdPlacement::requestLoad(std::string unitId) {
    ++mLoadCount;
    {
        std::lock_guard lock(mMutex);
        mUnitId = std::move(unitId);
    }
    if (mDestroyed) return;
    if (auto core = mCore.lock()) core->requestLoad(shared_from_this());
}

void AdPlacement::show() {
    ++mShowCount;
    if (mDestroyed || !mLoaded || mShowing) return;
    auto core = mCore.lock();
    if (!core) return;
    // Both flags change before any event goes out, so a handler that calls show again is turned
    // away until a new load arrives.
    mLoaded = false;
    mShowing = true;
    AdSettings settings = core->currentSettings();
    if (!settings.automatic) return;  // the test plays the network's part
    auto self = shared_from_this();
    if (settings.failShows) {
        core->deliver(self, {AdEventKind::FailedToShow, {}, "The ad has expired"});
        return;
    }
    core->deliver(self, {AdEventKind::Opening, {}, {}});
    if (mFormat == Format::RewardedVideo) core->deliver(self, {AdEventKind::Started, {}, {}});
    mHouseAd = core->presentHouseAd(self, settings);
    // Opening has already been delivered, so a missing card must still lead to Closed; otherwise
    // mShowing would stay set and block later shows.
    if (!mHouseAd) presentationEnded(false);  // nothing could be put up; the show still ends
}

// Delivering Closed clears mShowing, so a second call for the same show returns early and cannot
// reward twice. Only a rewarded video watched to the end earns the reward, sent before or after
// Closed as rewardAfterClose says.
void AdPlacement::presentationEnded(bool watched) {
    mHouseAd.reset();
    if (!mShowing || mDestroyed) return;
    auto core = mCore.lock();
    if (!core) return;
    AdSettings settings = core->currentSettings();
    auto self = shared_from_this();
    bool rewarded = watched && mFormat == Format::RewardedVideo;
    AdEvent reward{AdEventKind::Rewarded, {settings.rewardType, settings.rewardAmount}, {}};
    if (rewarded && !settings.rewardAfterClose) core->deliver(self, reward);
    core->deliver(self, {AdEventKind::Closed, {}, {}});
    if (rewarded && settings.rewardAfterClose) core->deliver(self, reward);
}

// Sends an event by hand along the same path as the automatic ones, so the slot's state changes
// too. With automatic off, this is how a show gets its Closed.
void AdPlacement::fire(AdEventKind kind, AdReward reward, std::string message) {
    if (mFormat == Format::Interstitial && (kind == AdEventKind::Started || kind == AdEventKind::Rewarded)) {
        log::warning(log::message("AdPlacement", "Fire",
                                  std::string("an interstitial has no \"") + toString(kind) + "\" event"));
        return;
    }
    AdEvent event{kind, std::move(reward), std::move(message)};
    if (auto core = mCore.lock()) core->deliver(shared_from_this(), std::move(event));
}

void AdPlacement::markDestroyed() {
    // Set before the card is destroyed, so a presentationEnded call arriving during or after that
    // finds the flag and sends no events.
    mDestroyed = true;
    mLoaded = false;
    mShowing = false;
    if (GameObject* card = mHouseAd.get()) card->world().destroy(card);
    mHouseAd.reset();
}

// A failed load leaves mLoaded alone, so an ad loaded earlier can still be shown.
void AdPlacement::applyState(const AdEvent& event) {
    if (event.kind == AdEventKind::Loaded) mLoaded = true;
    if (event.kind == AdEventKind::Closed || event.kind == AdEventKind::FailedToShow) mShowing = false;
}

void AdPlacement::dispatch(const AdEvent& event) {
    // Checked when the event runs, not when it was queued, so events still waiting at destruction
    // are dropped.
    if (mDestroyed) return;
    switch (event.kind) {
        case AdEventKind::Loaded:
            onAdLoaded();
            break;
        case AdEventKind::FailedToLoad:
            onAdFailedToLoad(event.message);
            break;
        case AdEventKind::Opening:
            onAdOpening();
            break;
        case AdEventKind::Closed:
            onAdClosed();
            break;
        case AdEventKind::LeavingApplication:
            onAdLeavingApplication();
            break;
        case AdEventKind::FailedToShow:
            onAdFailedToShow(event.message);
            break;
        // RewardedVideoAd handles these two in its own override before falling back to this one.
        case AdEventKind::Started:
        case AdEventKind::Rewarded:
            break;
    }
}

void InterstitialAd::load(const AdRequest&) {
    requestLoad(unitId());
}

void InterstitialAd::destroy() {
    markDestroyed();
}

void RewardedVideoAd::load(const AdRequest&, std::string unitId) {
    requestLoad(std::move(unitId));
}

void RewardedVideoAd::dispatch(const AdEvent& event) {
    if (isDestroyed()) return;
    if (event.kind == AdEventKind::Started)
        onAdStarted();
    else if (event.kind == AdEventKind::Rewarded)
        onAdRewarded(event.reward);
    else
        AdPlacement::dispatch(event);
}

}  // namespace platform

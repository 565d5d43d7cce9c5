/*
 * Turns the callbacks of a slot into short texts in order of arrival, which tests compare with an
 * expected list. The constructor subscribes, the handlers all go through note(), the destructor
 * unsubscribes, and the readers hand out copies.
 */
#pragma once

#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Event.h"
#include "platform/services/AdPlacement.h"

// Records the events of one advertisement slot as a game handler would: it only stores values, under a
// lock, together with the thread each event came on. Unsubscribes when it goes.
class AdJournal {
  public:
    // The handlers hold this object's address and the destructor uses the slot, so the slot has to
    // outlive the journal. The order of these calls fixes the token indexes used there.
    explicit AdJournal(platform::AdPlacement& placement) : mPlacement(placement) {
        mTokens.push_back(placement.onAdLoaded.add([this] { note("loaded"); }));
        mTokens.push_back(
            placement.onAdFailedToLoad.add([this](const std::string& why) { note("failed: " + why); }));
        mTokens.push_back(placement.onAdOpening.add([this] { note("opening"); }));
        mTokens.push_back(placement.onAdClosed.add([this] { note("closed"); }));
        mTokens.push_back(placement.onAdLeavingApplication.add([this] { note("leaving"); }));
        mTokens.push_back(placement.onAdFailedToShow.add(
            [this](const std::string& why) { note("failed to show: " + why); }));
        // Only a rewarded video has these two events; for other slots their tokens stay 0 and
        // unused.
        if (auto* video = dynamic_cast<platform::RewardedVideoAd*>(&placement)) {
            mStarted = video->onAdStarted.add([this] { note("started"); });
            mRewarded = video->onAdRewarded.add([this](const platform::AdReward& reward) {
                std::ostringstream text;
                // A stream writes 100 as "100" and 25.9 as "25.9"; std::to_string would add zeros
                // up to six decimals.
                text << "rewarded " << reward.amount << " " << reward.type;
                note(text.str());
            });
        }
    }
    ~AdJournal() {
        // Each index follows the order of subscription in the constructor; a new event added there
        // in the middle shifts those after it.
        mPlacement.onAdLoaded.remove(mTokens[0]);
        mPlacement.onAdFailedToLoad.remove(mTokens[1]);
        mPlacement.onAdOpening.remove(mTokens[2]);
        mPlacement.onAdClosed.remove(mTokens[3]);
        mPlacement.onAdLeavingApplication.remove(mTokens[4]);
        mPlacement.onAdFailedToShow.remove(mTokens[5]);
        if (auto* video = dynamic_cast<platform::RewardedVideoAd*>(&mPlacement)) {
            video->onAdStarted.remove(mStarted);
            video->onAdRewarded.remove(mRewarded);
        }
    }

    // A copy, as the worker may add an event while the caller is still reading.
    std::vector<std::string> events() const {
        std::lock_guard lock(mMutex);
        return mEvents;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mMutex);
        return mThreads;
    }
    // Matches whole texts: "failed" does not count "failed: No fill".
    size_t count(const std::string& event) const {
        std::lock_guard lock(mMutex);
        return static_cast<size_t>(std::count(mEvents.begin(), mEvents.end(), event));
    }
    // Both lists go together, or their indexes would no longer match.
    void clear() {
        std::lock_guard lock(mMutex);
        mEvents.clear();
        mThreads.clear();
    }

  private:
    // Runs on the thread that delivers the event. Both lists grow under one lock, so threads()[i]
    // belongs to events()[i].
    void note(std::string event) {
        std::lock_guard lock(mMutex);
        mEvents.push_back(std::move(event));
        mThreads.push_back(std::this_thread::get_id());
    }

    platform::AdPlacement& mPlacement;
    std::vector<platform::SubscriptionToken> mTokens;
    platform::SubscriptionToken mStarted = 0;
    platform::SubscriptionToken mRewarded = 0;
    mutable std::mutex mMutex;
    std::vector<std::string> mEvents;
    std::vector<std::thread::id> mThreads;
};

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Object.h"
#include "platform/services/AdTypes.h"
#include "platform/services/ConcurrentEvent.h"

namespace platform {

struct AdClientCore;
class GameObject;
class HouseAdCard;

// One advertisement slot of the advertising client: an interstitial or the rewarded video. It is loaded,
// reports whether it is loaded, and is shown; its events arrive on the client's worker thread (see
// AdSettings), so handlers should only store values or set flags for the main thread to act on.
// Show on the main thread. A slot that outlives its world stays inert.
class AdPlacement : public std::enable_shared_from_this<AdPlacement> {
  public:
    enum class Format { Interstitial, RewardedVideo };

    virtual ~AdPlacement() = default;
    AdPlacement(const AdPlacement&) = delete;
    AdPlacement& operator=(const AdPlacement&) = delete;

    ConcurrentEvent<> onAdLoaded;
    ConcurrentEvent<const std::string&> onAdFailedToLoad;  // the network's reason
    ConcurrentEvent<> onAdOpening;
    ConcurrentEvent<> onAdClosed;  // once after every show that put the ad up
    // A loaded ad that could not be put up (expired, refused); no "closed" follows.
    ConcurrentEvent<const std::string&> onAdFailedToShow;  // the network's reason
    ConcurrentEvent<> onAdLeavingApplication;

    Format format() const { return mFormat; }
    std::string unitId() const;
    bool isLoaded() const { return mLoaded; }
    bool isShowing() const { return mShowing; }

    // Presents the loaded ad and uses it up; ignored while nothing is loaded.
    void show();
    // The house ad on screen for this slot, or nullptr.
    GameObject* houseAd() const;

    // For tests, as the network would: counts of calls, the loaded state, and any event (delivered on
    // the thread the settings name; Started and Rewarded exist only for rewarded videos).
    int loadCount() const { return mLoadCount; }
    int showCount() const { return mShowCount; }
    void setLoaded(bool loaded) { mLoaded = loaded; }
    void fire(AdEventKind kind, AdReward reward = {}, std::string message = {});

  protected:
    AdPlacement(std::weak_ptr<AdClientCore> core, Format format, std::string unitId);

    void requestLoad(std::string unitId);
    void markDestroyed();
    bool isDestroyed() const { return mDestroyed; }
    // Runs the handlers of one event on the current thread.
    virtual void dispatch(const AdEvent& event);

  private:
    friend struct AdClientCore;
    friend class HouseAdCard;

    void applyState(const AdEvent& event);
    // The house ad went away: closed by the player (watched), or destroyed some other way.
    void presentationEnded(bool watched);

    std::weak_ptr<AdClientCore> mCore;
    Format mFormat;
    mutable std::mutex mMutex;
    std::string mUnitId;  // under mMutex: the rewarded video takes one with every load
    std::atomic<bool> mLoaded{false};
    std::atomic<bool> mShowing{false};
    std::atomic<bool> mDestroyed{false};
    std::atomic<int> mLoadCount{0};
    std::atomic<int> mShowCount{0};
    Ref<GameObject> mHouseAd;  // main thread only
};

// A full-screen advertisement shown at breaks of play.
class InterstitialAd : public AdPlacement {
  public:
    void load(const AdRequest& request);
    // Ends the slot: no further events, and a house ad on screen goes away without "closed".
    void destroy();

  private:
    friend class AdClient;
    using AdPlacement::AdPlacement;
};

// The client's single rewarded video: watching it to the end grants a reward.
class RewardedVideoAd : public AdPlacement {
  public:
    ConcurrentEvent<> onAdStarted;
    ConcurrentEvent<const AdReward&> onAdRewarded;

    void load(const AdRequest& request, std::string unitId);

  protected:
    void dispatch(const AdEvent& event) override;

  private:
    friend class AdClient;
    using AdPlacement::AdPlacement;
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/services/AdTypes.h"
#include "services/AppSettings.h"

namespace platform {
class InterstitialAd;
class RewardedVideoAd;
class World;
}  // namespace platform

class InterstitialCountdown;

// The app's single point of contact with the advertising client: it creates the interstitial and takes
// the shared rewarded video, keeps both loaded (a new load after every close and every failure, at once
// and without limit), and forwards what the game cares about through three single-slot callbacks. The
// banner is never created, so its operations do nothing.
//
// Everything belongs to the current world and is reached through static members. The client reports on
// its worker thread; the handlers there only note the event. Once a frame, before the frame's updates,
// the manager acts on what arrived, in order, on the main thread: the reloads and the callbacks run
// there, never inside the client's notification. A show the network refuses (an expired ad) counts as a
// close, so nobody waits for a close that never comes.
class AdvertisingManager {
  public:
    using VideoRewardHandler =
        std::function<void(platform::RewardedVideoAd& sender, const platform::AdReward& reward)>;
    enum class BannerPosition { Top, Bottom };

    // Starts the client with the settings' application identifier.
    static void Init();

    static void InitInterstitial();
    static void LoadInterstitial();
    // Shows the interstitial when it is loaded; otherwise asks for one and, on the next frame, runs
    // OnInterstitialAsClose, since no close will come for this show.
    static void ShowInterstitial();
    static void DestroyInterstitial();

    static void InitRewardedVideo();
    static void LoadRewardedVideo();
    static void ShowRewardedVideo();
    static void DestroyRewardedVideo();

    // The game shows no banner; these keep the design's operations and do nothing.
    static void InitBanner(platform::Vec2 size, BannerPosition position);
    static void LoadBanner();
    static void ShowHideBanner(bool enable);
    static void DestroyBanner();

    // The interstitial gate of every break of play. When the interstitial is loaded and the countdown has
    // run out: restarts the countdown, makes `continuation` the close callback and shows the ad, so the
    // continuation runs after it closes (or fails to show). Otherwise asks for an interstitial when none
    // is loaded and runs the continuation without one. Either way it runs on a later frame, on the main
    // thread, never inside this call.
    static void ShowInterstitialGate(std::function<void()> continuation);
    // The profile's interstitial countdown; with none set the countdown counts as run out. It must live
    // as long as the world (the world's profile does).
    static void setInterstitialCountdown(InterstitialCountdown* countdown);

    // The single-slot callbacks: assign one just before showing an ad; nothing clears them. They run on
    // the main thread in the frame after the event.
    static VideoRewardHandler& OnVideoAdsReward();
    static std::function<void()>& OnVideoAdsClose();
    static std::function<void()>& OnInterstitialAsClose();

    // The client's objects, to ask whether an ad is loaded; nullptr before their Init.
    static std::shared_ptr<platform::InterstitialAd> interstitial();
    static std::shared_ptr<platform::RewardedVideoAd> rewardBasedVideo();

    // The identifiers from the app's settings; the unit identifiers as assembled for the client.
    static const AppSettings& settings();
    static std::string interstitialUnitId();
    static std::string rewardedVideoUnitId();

  private:
    struct State;
    static State& state();
};

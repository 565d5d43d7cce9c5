#include "GameWiring.h"

#include "platform/WindowMode.h"
#include "platform/World.h"
#include "profile/AdIntervalSource.h"
#include "profile/DesktopProfile.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"
#include "services/CloudkeepManager.h"
#include "services/InterstitialCountdown.h"

namespace {

// The remote configuration's two intervals, as the profile's countdowns read them.
class RemoteAdIntervals : public AdIntervalSource {
  public:
    std::int64_t interstitialSeconds() const override { return CloudkeepManager::admob_interstitial(); }
    std::int64_t videoRewardedSeconds() const override { return CloudkeepManager::admob_video_rewarded(); }
    bool fetchSucceeded() const override { return CloudkeepManager::fetchSucceeded(); }
};

// The profile's interstitial countdown, as the gate reads and restarts it; always the current world's.
class ProfileInterstitialCountdown : public InterstitialCountdown {
  public:
    float TimeCountDownInterstitial() override {
        PlayerInfo* profile = PlayerInfo::Instance();
        return profile ? profile->TimeCountDownInterstitial() : 0.0f;
    }
    void resetCountDownInterstitialAds() override {
        if (PlayerInfo* profile = PlayerInfo::Instance()) profile->resetCountDownInterstitialAds();
    }
};

// Both adapters belong to the world, so neither side ever holds one that is gone.
struct Wiring {
    RemoteAdIntervals intervals;
    ProfileInterstitialCountdown countdown;
};

}  // namespace

void joinProfileAndServices(platform::World& world) {
    Wiring& wiring = world.instance<Wiring>();
    world.instance<PlayerInfo>().setAdIntervalSource(&wiring.intervals);
    AdvertisingManager::setInterstitialCountdown(&wiring.countdown);
}

void joinWindowAndProfile(platform::World& world) {
    const DesktopProfile& kept = world.instance<DesktopProfile>();
    platform::WindowMode& mode = world.instance<platform::WindowMode>();
    mode.restore(kept.WindowPlacement(), kept.Fullscreen());
    mode.onFullscreenChanged.add([](bool fullscreen) {
        if (DesktopProfile* profile = DesktopProfile::Instance()) profile->Fullscreen(fullscreen);
    });
    mode.onPlacementChanged.add([](platform::WindowPlacement placement) {
        if (DesktopProfile* profile = DesktopProfile::Instance()) profile->WindowPlacement(placement);
    });
}

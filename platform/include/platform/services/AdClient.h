#pragma once

#include <memory>
#include <string>

#include "platform/World.h"
#include "platform/services/AdPlacement.h"
#include "platform/services/AdTypes.h"

namespace platform {

// The advertising client. There is no ad network on the desktop, so it stands in for one: loads finish
// after a delay (or fail, or never finish, as configured) and a shown ad is the game's own full-screen
// house ad, which the player closes after a few seconds. Like a real client it reports from a worker
// thread. Reach it with world.system<AdClient>(); the world's end joins the thread.
class AdClient : public WorldSystem {
  public:
    explicit AdClient(World& world, AdSettings settings = {});
    ~AdClient() override;

    void initialize(std::string applicationId);
    bool isInitialized() const { return mInitialized; }
    const std::string& applicationId() const { return mApplicationId; }

    std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
    // The single shared rewarded-video slot.
    const std::shared_ptr<RewardedVideoAd>& rewardedVideo() const { return mRewardedVideo; }

    AdSettings settings() const;
    void setSettings(const AdSettings& settings);

    // Blocks until every event raised so far has been delivered.
    void waitForEvents();

    void dispatchInput(World&) override;
    void endFrame(World&) override;

  private:
    std::shared_ptr<AdClientCore> mCore;
    std::shared_ptr<RewardedVideoAd> mRewardedVideo;
    std::string mApplicationId;
    bool mInitialized = false;
};

}  // namespace platform

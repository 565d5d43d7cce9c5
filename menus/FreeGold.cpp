/*
 * Pays out two kinds of free gold through the gold panel, or straight to the profile when there is
 * no panel. The timed bonus opens the panel within the click. The video reward takes three steps:
 * the click clears both flags, the reward handler stores the gold and sets mIsVideoComplete, and
 * the next update opens the panel once.
 */
#include "FreeGold.h"

#include "platform/GameObject.h"
#include "platform/services/AdPlacement.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"

bool FreeGold::onClickBonus() {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile || profile->TimeCountDownBonus() > 0) return false;
    profile->resetCountDownBonus();
    if (PanelGoldBonus* panel = mGoPanelGoldBonus.get()) {
        // The amount goes in before the panel is activated, because its onEnable writes the text
        // and starts the show.
        panel->setGoldBonus(kBonusGold, false);
        panel->gameObject()->setActive(true);
    } else {
        profile->addCoin(kBonusGold);  // no panel to show it: the gold still counts
    }
    return true;
}

bool FreeGold::onClickFreeCoins() {
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->resetCountDownVideoAds();
    auto video = AdvertisingManager::rewardBasedVideo();
    if (!video || !video->isLoaded()) return false;
    mIsShowBonusVideo = false;
    mIsVideoComplete = false;
    // The handler is stored outside this object, so it checks the weak pointer before it touches
    // `this`.
    AdvertisingManager::OnVideoAdsReward() = [this, alive = std::weak_ptr<int>(mAlive)](
                                                 platform::RewardedVideoAd& sender,
                                                 const platform::AdReward& reward) {
        if (!alive.expired()) onVideoRewardComplete(sender, reward);
    };
    AdvertisingManager::ShowRewardedVideo();
    return true;
}

void FreeGold::onVideoRewardComplete(platform::RewardedVideoAd&, const platform::AdReward& reward) {
    int gold = static_cast<int>(reward.amount);  // 25.9 is 25
    if (PanelGoldBonus* panel = mGoPanelGoldBonus.get())
        panel->setGoldBonus(gold, false);
    else if (PlayerInfo* profile = PlayerInfo::Instance())
        profile->addCoin(gold);
    mIsVideoComplete = true;
}

void FreeGold::update() {
    if (!mIsVideoComplete || mIsShowBonusVideo) return;
    if (PanelGoldBonus* panel = mGoPanelGoldBonus.get()) panel->gameObject()->setActive(true);
    mIsShowBonusVideo = true;
}

#pragma once

#include <memory>

#include "PanelGoldBonus.h"
#include "platform/Object.h"
#include "platform/services/AdTypes.h"

namespace platform {
class RewardedVideoAd;
}

// The main menu's two ways to free gold, both handed to the gold panel: the timed bonus (300 gold once
// every 3600 seconds) and the reward of a rewarded video. The menu owns one, calls the two clicks from
// its buttons and `update` from its per-frame step.
//
// The video's reward may come before or after its close, and from the advertising client's side: the
// handler only stores the amount in the panel and sets a flag, and the next `update` starts the show.
class FreeGold {
  public:
    static constexpr int kBonusGold = 300;
    static constexpr const char* kTextNoVideo = "No video to watch. \n Please go back later.";

    void setPanel(PanelGoldBonus* panel) { mGoPanelGoldBonus = panel; }
    PanelGoldBonus* panel() const { return mGoPanelGoldBonus.get(); }

    // Collects the bonus when its countdown is over: restarts the countdown and shows 300 gold flying in.
    // False, doing nothing, while the countdown runs.
    bool onClickBonus();
    // Restarts the video countdown, then shows the rewarded video when one is loaded. False when none is:
    // the menu then shows the notice kTextNoVideo.
    bool onClickFreeCoins();
    // The video's reward: the amount, truncated toward zero, is owed to the player.
    void onVideoRewardComplete(platform::RewardedVideoAd& sender, const platform::AdReward& reward);
    // Starts the show of a video reward that has arrived.
    void update();

    bool isVideoComplete() const { return mIsVideoComplete; }
    bool isShowBonusVideo() const { return mIsShowBonusVideo; }

  private:
    platform::Ref<PanelGoldBonus> mGoPanelGoldBonus;
    bool mIsVideoComplete = false;   // the reward arrived
    bool mIsShowBonusVideo = false;  // and its show started
    // The reward handler outlives nothing: a reward that comes after this is gone is dropped.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

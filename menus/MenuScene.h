#pragma once

#include <string>

#include "CheckState.h"
#include "DialogListeners.h"
#include "FreeGold.h"
#include "MyTrellisButton.h"
#include "MyTrellisScene.h"
#include "PanelGoldBonus.h"
#include "PanelPlayerInfo.h"
#include "platform/motion/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/MyTimer.h"

namespace platform {
class RewardedVideoAd;
struct AdReward;
}  // namespace platform

// The home screen: the player's avatar, name, level with its bar and gold; the timed bonus with its
// countdown and gift box; Play (with the gold check), the rooms, free gold for a rewarded video, help,
// settings and the sound switch. Building it starts the advertising and the remote configuration, and
// entering it arms the rating prompt.
//
// The bonus display is either ready ("Bonus", the gift box bouncing) or counting ("Next bonus" and the
// time left, redrawn once per whole second). The countdown itself lives in the profile as a moment, so a
// return from the background (CheckState) simply reads it again.
class MenuScene : public MyTrellisScene {
  public:
    static constexpr const char* kClassName = "MenuScene";
    static constexpr int kBonusFontSize = 60;
    static constexpr int kCountdownFontSize = 45;
    static constexpr const char* kGiftState = "Idle";
    static constexpr const char* kTextBonus = "Bonus";
    static constexpr const char* kTextNotEnoughGold = "You dont't have enough gold to bet!";

    MenuScene(ESceneID id, std::string prefabName, bool isInitWhenLoadStageScene, bool isHideHUD = false,
              float fadeInDuration = 0.5f, float fadeOutDuration = 0.5f);

    // "Next bonus\n02 mins 05 secs": minutes and seconds at least two digits wide, "min" and "sec"
    // below two of each.
    static std::string countdownText(int seconds);

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    bool OnTrellisVisible() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    bool OnTrellisInvisible() override;
    void OnTrellisBackKey() override;

  private:
    void onClickPlay();
    void onClickBonus();
    void onClickRoomLevel();
    void onClickFreeCoins();
    void onClickTutorial();
    void onClickSetting();
    void onClickShop();
    void onToggleSound(bool isCheck);
    void onChangeLevel(int level);
    void onChangeCoin(int coin);
    void onChangeVolumn(bool isOn);
    void onChangeAvatar(const std::string& path);
    void onChangePlayerInfo();

    // Reads the stored countdown and shows the bonus ready or counting.
    void setupCountDownBonus();
    void parseTimeBonus(int time);
    void showBonusReady();
    void stopGiftBox();
    void showLevel();
    void showNotice(const std::string& text);

    platform::Ref<MyTrellisButton> mBtnPlay;          // "btnPlay"
    platform::Ref<MyTrellisButton> mBtnLevel;         // "btnLevel": opens the rooms
    platform::Ref<MyTrellisButton> mBtnFreeCoins;     // "btnFreeCoins": gold for a rewarded video
    platform::Ref<MyTrellisButton> mBtnTutorial;      // "btnTutorial"
    platform::Ref<MyTrellisButton> mBtnSetting;       // "btnSetting"
    platform::Ref<MyTrellisButton> mBtnBonus;         // "pnlNotice": collects the timed bonus
    platform::Ref<platform::Animator> mGiftBoxAnim;   // "imgIconGift": bounces while the bonus is ready
    platform::Ref<platform::Toggle> mBtnSound;        // "btnSound": on means sound effects muted
    platform::Ref<platform::Text> mTextBonus;         // "txtTitleBonus"
    platform::Ref<platform::Text> mTextPlayerLevel;   // "txtPlayerLevel"
    platform::Ref<platform::Text> mTextPlayerName;    // "txtPlayerName"
    platform::Ref<platform::Image> mImgPlayerAvatar;  // "imgPlayerAvatar": a button too
    platform::Ref<platform::GameObject> mRectBackgroundLevel;  // "imgLoadingLevelBG": the bar's track
    platform::Ref<platform::GameObject> mRectLoadingBarLevel;  // "imgLoadingLevel": the fill, scaled in x
    platform::Ref<platform::GameObject> mGoPanelLevel;         // "pnlLevel": the rooms
    platform::Ref<platform::GameObject> mGoPanelOption;        // "pnlOption": avatar and name
    platform::Ref<PanelGoldBonus> mGoPanelGoldBonus;           // "pnlGoldBonus": the gold flying in
    platform::Ref<PanelPlayerInfo> mPnlInfo;                   // "pnlInfo": the statistics
    platform::Ref<MyTrellisButton> mBtnPlayerInfo;             // "pnlPlayerInfo": shows and hides them
    platform::Ref<platform::Text> mTextPlayerCoin;             // "txtTotalCoin"
    platform::Ref<MyTrellisButton> mBtnShop;                   // "btnShop": opens the item shop
    platform::Ref<platform::GameObject> mGoPanelShop;          // "pnlShop": the item shop
    platform::Ref<MyTrellisButton> mBtnCloseShop;              // "pnlShop/btnClose"
    MyTimer mTimer;                                            // the bonus countdown, in seconds
    int mOldCountTime = 0;                                     // the whole second shown last
    platform::Ref<CheckState> mCheckStateGame;                 // on the root: the return from the background
    FreeGold mFreeGold;          // the timed bonus and the video reward, handed to the gold panel
    DialogListeners mListeners;  // the screen's handlers, bound on entry and removed on exit
};

#pragma once

#include <memory>
#include <string>

#include "BaseGameRule.h"
#include "BasePlayer.h"
#include "MyTrellisButton.h"
#include "MyTrellisScene.h"
#include "TableKeys.h"
#include "platform/Event.h"
#include "platform/ui/Text.h"
#include "profile/GameEnums.h"

// The card table. On every entry it passes the interstitial gate, then makes the round controller of
// the variant the player chose, gives it the two seats and the pile markers, names the variant, follows
// its Pass, Knock, Gin and Big Gin requests with the table's buttons and starts a new match. On exit the
// controller is refreshed and destroyed; a match left this way is abandoned (its stake stays taken).
// The back key and the back button open the pause dialog; so does the desktop window's close button
// while a match is under way. While no popup is open the table also takes the keys (TableKeys).
class GameScene : public MyTrellisScene {
  public:
    static constexpr const char* kClassName = "GameScene";

    using MyTrellisScene::MyTrellisScene;
    ~GameScene() override;

    // The variant's name on the table: "Mode\nRummy", "Mode\nStandard", "Mode\nBig Gin", "Mode\nOKlahoma".
    static const char* modeText(GameType type);

    platform::Ref<MyTrellisButton> mBtnKnock;
    platform::Ref<MyTrellisButton> mBtnPass;
    platform::Ref<MyTrellisButton> mBtnGin;
    platform::Ref<MyTrellisButton> mBtnBigGin;
    platform::Ref<MyTrellisButton> mBtnBack;
    platform::Ref<BaseGameRule> mGameRule;  // made on every entry (after the gate), destroyed on exit
    platform::Ref<BasePlayer> mPlayer;      // the human's seat, "Player1"
    platform::Ref<BasePlayer> mPlayer2;     // the computer's seat, "Player2"
    platform::Ref<platform::GameObject> mPosCardOnBoard;  // the stock marker (its rectangle: the tap area)
    platform::Ref<platform::GameObject> mPosCardRecycle;  // the discard marker
    platform::Ref<platform::Text> mTxtMode;
    bool mIsAfterShowAds = false;     // the game started after the gate
    bool mIsShowAdsComplete = false;  // the gate let the game through
    TableKeys mKeys{*this};

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    void OnTrellisBackKey() override;

    void initGamePlay();
    void onButtonKnock();
    void onButtonPass();
    void onButtonGin();
    void onButtonBigGin();
    void onButtonBack();
    void onRequestShowButtonPass(bool isShow);
    void onRequestShowButtonKnock(bool isShow);
    void onRequestShowButtonGin(bool isShow);
    void onRequestShowButtonBigGin(bool isShow);
    void onAddClose();

  private:
    struct RuleSubscriptions {
        platform::SubscriptionToken pass = 0;
        platform::SubscriptionToken knock = 0;
        platform::SubscriptionToken gin = 0;
        platform::SubscriptionToken bigGin = 0;
    };

    MyTrellisButton* button(const char* name) const;
    void bindButtons();
    void unbindButtons();
    void hideTableButtons();
    // The window's close button while this screen is shown: the pause dialog first, then the close.
    bool onWindowClose();
    void releaseWindowClose();

    RuleSubscriptions mRuleTokens;
    // One per entry: a gate released after its entry ended starts nothing.
    std::shared_ptr<int> mEntryToken;
};

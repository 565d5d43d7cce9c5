#pragma once

#include <functional>
#include <vector>

#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"
#include "platform/Event.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/GameEnums.h"

// The game setup: a stake slider and one button per variant. The slider counts in tens of gold
// (position p stands for truncate(p) x 10), from the current room's lowest stake to its highest, or to
// the balance when that is smaller. A variant button stores the variant and the stake in the profile
// and switches to the game screen, which reads them. The popup's widgets are found anywhere below its
// root; the framework reuses them between showings, so every listener bound on entry goes on exit.
class DialogChooseGameType : public MyTrellisPopup {
  public:
    using MyTrellisPopup::MyTrellisPopup;
    // An instance dropped without its exit (the popup shown again) takes its listeners with it.
    ~DialogChooseGameType() override;

    // The stake selected now, in gold.
    int CoinBet() const { return mCoinBet; }

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    bool OnTrellisVisible() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    bool OnTrellisInvisible() override;
    void OnTrellisBackKey() override;

    void onClickClose();
    void onClickGinRummy();
    void onClickStraightGin();
    void onClickOklahoma();
    void onClickBigGin();
    void onSliderBetChangeValue(float value);

  private:
    void Listen(MyTrellisButton* button, std::function<void()> handler);
    void Forget();
    // Hides the popup, stores the setup and opens the game screen.
    void StartGame(GameType type);

    platform::Ref<MyTrellisButton> mBtnCLose;
    platform::Ref<MyTrellisButton> mBtnGinGummy;
    platform::Ref<MyTrellisButton> mBtnStraightGin;
    platform::Ref<MyTrellisButton> mBtnOklahoma;
    platform::Ref<MyTrellisButton> mBtnBigGin;
    platform::Ref<platform::Slider> mSliderBetCoin;
    platform::Ref<platform::Text> mTextCoinBet;
    int mCoinBet = 0;  // the stake currently selected, in gold

    struct Subscription {
        platform::Ref<MyTrellisButton> button;
        platform::SubscriptionToken token;
    };
    std::vector<Subscription> mSubscriptions;
    platform::SubscriptionToken mSliderToken = 0;
};

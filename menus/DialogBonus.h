#pragma once

#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"
#include "platform/ui/Text.h"

// A congratulation that grants a random 100 to 490 gold (in tens) the moment it opens. No screen opens
// it: the menu's bonus flies its gold in through the gold panel instead.
class DialogBonus : public MyTrellisPopup {
  public:
    using MyTrellisPopup::MyTrellisPopup;

    // "Conratulate!\nYou received " + coin + " gold".
    static std::string bonusText(int coin);
    void setCoin(int coin);
    int coin() const { return mCoin; }

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    bool OnTrellisVisible() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    bool OnTrellisInvisible() override;
    void OnTrellisBackKey() override;

  private:
    void onClickClose();

    platform::Ref<MyTrellisButton> mBtnCLose;  // "ButtonClose"
    platform::Ref<platform::Text> mTextBonus;  // "txtBonus"
    platform::SubscriptionToken mCloseToken = 0;
    int mCoin = 0;
};

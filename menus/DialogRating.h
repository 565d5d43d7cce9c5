#pragma once

#include <vector>

#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"

// Asks for a store rating with three answers: rate now (the store page opens and it never asks again),
// later (the play-time countdown starts over) and no (it never asks again). The back key only closes
// it, so the menu asks again at its next entry.
class DialogRating : public MyTrellisPopup {
  public:
    using MyTrellisPopup::MyTrellisPopup;

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    void OnTrellisExit() override;
    void OnTrellisBackKey() override;

    void onClickRate();
    void onClickLater();
    void onClickNo();

  private:
    struct Listener {
        platform::Ref<MyTrellisButton> button;
        platform::SubscriptionToken token;
    };
    void listen(const platform::Ref<MyTrellisButton>& button, void (DialogRating::*handler)());

    platform::Ref<MyTrellisButton> mBtnRate;   // "btnRate"
    platform::Ref<MyTrellisButton> mBtnLater;  // "btnLater"
    platform::Ref<MyTrellisButton> mBtnNo;     // "btnNo"
    std::vector<Listener> mListeners;
};

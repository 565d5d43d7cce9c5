#pragma once

#include <vector>

#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"

// The pause dialog over the table: close it, go back to the menu (the match is abandoned and its stake
// lost), open the settings (in its place) or the how-to-play pages (over it). The game goes on behind it.
class DialogEsc : public MyTrellisPopup {
  public:
    static constexpr const char* kClassName = "DialogEsc";

    using MyTrellisPopup::MyTrellisPopup;
    // An instance dropped without its exit takes its handlers with it.
    ~DialogEsc() override;

    platform::Ref<MyTrellisButton> mBtnCLose;
    platform::Ref<MyTrellisButton> mBtnBack;
    platform::Ref<MyTrellisButton> mBtnSetting;
    platform::Ref<MyTrellisButton> mBtnTutorial;

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    void OnTrellisUpdate(float deltaTime) override;
    void OnTrellisExit() override;
    void OnTrellisBackKey() override;

    void onClickClose(platform::PointerEventData& eventData);
    void onClickBack(platform::PointerEventData& eventData);
    void onClickSetting(platform::PointerEventData& eventData);
    void onClickTutorial(platform::PointerEventData& eventData);

  private:
    struct Subscription {
        platform::Ref<MyTrellisButton> button;
        platform::SubscriptionToken token;
    };
    void forgetButtons();

    std::vector<Subscription> mSubscriptions;
};

#pragma once

#include <functional>
#include <string>

#include "MyTrellisButton.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BasePlayer;

namespace table {

// What the round and the match result panels share: they slide in from above each time they are shown
// and are parked above the screen when hidden; a button slides the panel away, passes the interstitial
// gate and then does its action in the first frame after the advertisement closed (or at once when none
// was due). Each showing takes one press of its buttons: a quick second tap does nothing. Both show the
// two players side by side (name, picture, match total, a crown) and have a Quit button.
class PanelResult : public platform::Component {
  public:
    static constexpr float kParkedY = 1500;
    static constexpr float kSlideSeconds = 0.3f;

    platform::Ref<platform::Text> mTextPlayerName;
    platform::Ref<platform::Text> mTextPlayerPoint;
    platform::Ref<platform::Image> mImgPlayerAvatar;
    platform::Ref<platform::GameObject> mImgCrownPlayer;
    platform::Ref<platform::Text> mTextCompName;
    platform::Ref<platform::Text> mTextCompPoint;
    platform::Ref<platform::Image> mImgCompAvatar;
    platform::Ref<platform::GameObject> mImgCrownComp;
    platform::Ref<MyTrellisButton> mBtnQuit;

    // The advertisement gate: the action waits for the close, chosen by mIsExit (the menu) or not.
    bool mIsAfterShowAds = false;
    bool mIsShowAdsComplete = false;
    bool mIsExit = false;

    void onAddClose() { mIsShowAdsComplete = true; }

  protected:
    void onEnable() final;
    void onDisable() final;
    void update(float deltaTime) final;

    // Each time the panel is shown, after its slide began.
    virtual void onShown() {}
    // Every frame while shown, before the gate's check.
    virtual void onFrame() {}
    // The button's action once the gate let it through: the menu when isExit, else the panel's own.
    virtual void onGatePassed(bool isExit) = 0;

    // True for the first press of this showing; every later one is refused.
    bool takePress();
    // The panel slides up out of sight, then a short wait.
    platform::Routine slideAway();
    // Shows the interstitial when one is due; onGatePassed follows on a later frame either way.
    void passGate(bool isExit);
    // Back to the main menu, then the controller's handler.
    static void leaveToMenu(const std::function<void()>& onClickQuit);
    // The two players' names, pictures (a seat without one leaves the layout's) and totals as written.
    void showPlayers(BasePlayer& player, BasePlayer& computer, const std::string& playerPoints,
                     const std::string& compPoints);
    void showCrowns(bool player, bool computer);
    static void playSound(const char* path);
    // The fields both panels share, for the template reader.
    void visitPlayersFields(platform::FieldVisitor& fields);

  private:
    bool mIsPressed = false;
};

}  // namespace table

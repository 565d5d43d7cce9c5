#pragma once

#include "MyTrellisButton.h"
#include "platform/Component.h"
#include "platform/ui/Text.h"

// The menu's gold fly-in ("pnlGoldBonus"): shows "+" and the amount with a glow, flies it to the balance
// display while it shrinks, and only then credits it. Activating the panel's object starts the show;
// the panel deactivates itself 1.2 seconds later.
//
// Amounts add up: the timed bonus and a video reward that meet during one show are both credited at its
// end, and whatever is still owed when the panel is deactivated early (the menu left mid-flight) is
// credited then, so no gold is lost.
class PanelGoldBonus : public platform::Component {
  public:
    static constexpr const char* kSoundStart = "Sounds/sfx_win";
    static constexpr const char* kSoundCredit = "Sounds/sfx_coin";

    platform::Ref<platform::GameObject> mGoldPosition;   // the fly-in's target: the balance display
    platform::Ref<platform::GameObject> mImgHightLight;  // the glow behind the amount before it flies
    platform::Ref<MyTrellisButton> mButton;              // takes touches during the show; does nothing
    platform::Ref<platform::GameObject> mGroup;          // "group": the amount text and its coin
    platform::Ref<platform::Text> mTextGold;             // "group/txtGold": "+" and the amount

    // Adds gold to the amount still to be credited; `isBack` is not used. A show running now credits it
    // too, and its text follows.
    void setGoldBonus(int gold, bool isBack);
    int pendingGold() const { return mGoldBonus; }

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

  private:
    platform::Routine GoldBonus();
    // Credits what is owed and zeroes it; true when there was something.
    bool credit();
    void showAmount();

    int mGoldBonus = 0;  // the gold owed, credited at the end of the show
};

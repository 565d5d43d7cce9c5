#pragma once

#include <string>

#include "MyTrellisButton.h"
#include "PanelResult.h"
#include "ResultPanels.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace table {

// The match result ("pnlWinLose"): the win or lose headline, both players with their final totals and a
// crown on the winner, the gold won, the experience gained and the level, which turns to the new level
// with an effect and a sound after a level-up. Filling it settles the match in the profile (a game won,
// the experience). New Game deals a new match with the same variant and stake when the balance covers
// both the room's lowest stake and that stake; otherwise a notice says why and its close leads to the
// main menu. Quit goes back to the main menu. Either may wait for an interstitial first.
class PanelWinClose : public PanelResult, public ::PanelWinClose {
  public:
    static constexpr const char* kNotEnoughGold = "You dont't have enough gold to bet!";
    static constexpr float kLevelUpDelay = 2.0f;
    static constexpr float kLightDelay = 0.3f;

    platform::Ref<MyTrellisButton> mBtnNewGame;
    platform::Ref<platform::Text> mTextCurrentCoin;  // the gold won
    platform::Ref<platform::Text> mTextExp;          // the experience gained
    platform::Ref<platform::Text> mTextTotalCoin;    // the balance
    platform::Ref<platform::Text> mTextLevel;
    platform::Ref<platform::GameObject> mImgYouLose;
    platform::Ref<platform::GameObject> mImgYouWin;
    platform::Ref<platform::GameObject> mLightWin;
    platform::Ref<platform::GameObject> mEffectLevelup;

    int mLevel = 0;  // the level before this match's experience

    // Experience for a finished match: a win by the match target, a loss by the human's final total.
    static int experienceFor(bool won, int matchPoint, int playerPoint);

    void setData(BasePlayer& player, BasePlayer& computer, int playerPoint, int compPoint, int currentCoin,
                 int totalCoin) override;

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void onShown() override;
    void onFrame() override;
    void onGatePassed(bool isExit) override;

  private:
    platform::Routine delayLightWin();
    platform::Routine delayChangeLevel();
    platform::Routine delayQuit();
    platform::Routine delayNewGame();
    // The balance covers the room's lowest stake and the stake a new match takes.
    static bool coversStake();
    // The notice of DialogCantPlay; its close leads to the menu.
    void showNotEnoughGold();

    bool mIsWin = false;
    bool mIsWaitingForNotice = false;
};

}  // namespace table

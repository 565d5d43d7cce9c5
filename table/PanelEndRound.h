#pragma once

#include <vector>

#include "ItemScore.h"
#include "MyTrellisButton.h"
#include "PanelResult.h"
#include "ResultPanels.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace table {

// The round summary ("pnlEndRound"), shown after every round that does not end the match: both players
// with their match totals, a crown on the round's winner (none after a drawn round), and the match's
// round history, one row per round, scrolled to the newest. Continue deals the next round, Quit goes
// back to the main menu, either after an interstitial when one is due.
class PanelEndRound : public PanelResult, public ::PanelEndRound {
  public:
    platform::Ref<MyTrellisButton> mBtnContinue;
    platform::Ref<platform::GameObject> mItemScoreTemplate;  // an inactive row, cloned for each round
    platform::Ref<platform::GameObject> mContainerItem;      // the list's content
    platform::Ref<platform::ScrollRect> mScrollRect;

    int mCurrentRound = 0;  // rows added in this match
    bool mIsTie = false;    // the last round was drawn
    std::vector<platform::Ref<ItemScore>> mListItemScore;

    void addNewReslut(BasePlayer& player, BasePlayer& computer, int playerPoint, int compPoint,
                      int totalPlayerPoint, int totalCompPoint, bool isTie) override;
    void refresh() override;

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onGatePassed(bool isExit) override;

  private:
    void bindButtons();
    // Each row drawn in its order, at its own size.
    void setPosition();
    platform::Routine delayNext();
    platform::Routine delayQuit();
};

}  // namespace table

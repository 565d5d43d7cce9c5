#pragma once

#include <string>

#include "MyTrellisButton.h"
#include "ResultPanels.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"

namespace table {

// The points display ("pnlShowPoint"): the kind of ending, both deadwood counts meeting in the middle,
// their difference, the bonus sliding in, and the round's total flying to the winner's side (the
// computer's at the top, the human's at the bottom). A drawn round shows "+0" for both instead. The skip
// button cuts the show short. OnShowPointDone runs once per reckoning, then the panel hides itself.
class PanelTextShowPoint : public platform::Component, public ::PanelTextShowPoint {
  public:
    static constexpr const char* kPointSequence = "point";
    static constexpr const char* kTieSequence = "tie";
    static constexpr const char* kSkipSequence = "skip";

    platform::Ref<platform::Text> mTxtPlayerPoint;
    platform::Ref<platform::Text> mTxtCompPoint;
    platform::Ref<platform::Text> mTxtTypeWin;
    platform::Ref<platform::Text> mTxtBonus;
    platform::Ref<platform::Text> mTxtTotalPoint;
    platform::Ref<MyTrellisButton> mBtnSkip;
    platform::Ref<platform::GameObject> mTopAnchor;  // the computer's side
    platform::Ref<platform::GameObject> mBotAnchor;  // the human's side

    // The reckoning being shown.
    int mPLayerPoint = 0;
    int mCompPoint = 0;
    int mBonus = 0;
    std::string mTypeWin;
    bool mIsPlayerWin = false;
    bool mIsTie = false;

    void setValue(int playerPoint, int compPoint, const std::string& typeWin, int bonus,
                  bool isPlayerWin) override;
    // Hides the five texts and puts them back where the show starts them.
    void resetValue();

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void begin();
    void onClickSkip();
    platform::Routine point();
    platform::Routine tie();
    platform::Routine skip();
    // OnShowPointDone, then the panel hides (which ends whatever sequence is still running).
    void finish();
    int difference() const;
    void show(const platform::Ref<platform::Text>& text, bool shown);
    float anchorY(const platform::Ref<platform::GameObject>& anchor) const;

    // A reckoning was handed over and its show has not ended; a hidden panel drops it.
    bool mIsPending = false;
};

}  // namespace table

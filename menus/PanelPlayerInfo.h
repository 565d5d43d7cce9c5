#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/ui/Text.h"

// The statistics panel of the main menu ("pnlInfo"): level, matches played and won, experience and
// the balance, kept up to date from the profile. It rests where the layout puts it (hidden, off to the
// side) and `toggle` slides it to the middle and back, half a second each way.
class PanelPlayerInfo : public platform::Component {
  public:
    static constexpr float kSlideSeconds = 0.5f;

    platform::Ref<platform::Text> mTextLevel;  // "txtLevel"
    platform::Ref<platform::Text> mGamePlays;  // "txtGamePlay"
    platform::Ref<platform::Text> mGameWin;    // "txtGameWin"
    platform::Ref<platform::Text> mExp;        // "txtExp"
    platform::Ref<platform::Text> mTotalGold;  // "txtTotalGold"
    platform::Vec3 mHidePosition{};            // where the panel rests when hidden
    bool mStateIsShow = false;

    // Fills the texts and follows the profile's changes.
    void init();
    void toggle();

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void refresh();

    platform::SubscriptionToken mInfoToken = 0;
};

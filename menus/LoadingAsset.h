#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

// The loading screen's logo sequence, run each time its object is shown: the logo starts edge-on,
// turns to face the player after a second, and when the turn has had its 1.5 seconds it swells a little
// as the main menu is asked for, 2.5 seconds after the start.
class LoadingAsset : public platform::Component {
  public:
    static constexpr float kEdgeOnSeconds = 1.0f;
    static constexpr float kTurnSeconds = 1.5f;
    static constexpr float kSwellSeconds = 0.5f;
    static constexpr float kSwellScale = 1.1f;

    platform::Ref<platform::GameObject> mLogo;  // "imgLogo", below this object

  protected:
    void awake() override;
    void onEnable() override;

  private:
    platform::Routine Loading();
};

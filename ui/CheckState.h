#pragma once

#include <functional>

#include "platform/Component.h"

// Placed on a screen's root: tells its owner when the app comes back from the background (the menu
// restarts its bonus countdown then). Going into the background does nothing.
class CheckState : public platform::Component {
  public:
    std::function<void()> OnResume;

  protected:
    void onApplicationPause(bool paused) override;
};

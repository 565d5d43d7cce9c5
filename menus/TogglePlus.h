#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/Toggle.h"

// Switches a toggle between two looks: its background picture shows only while it is off and its check
// picture only while it is on (a speaker, and the same speaker struck through).
class TogglePlus : public platform::Component {
  public:
    platform::Toggle* toggle() const { return mToggle.get(); }

  protected:
    void onEnable() override;
    void onDestroy() override;

  private:
    void show(bool isOn);

    platform::Ref<platform::Toggle> mToggle;  // the toggle on the same object
    platform::SubscriptionToken mToken = 0;
};

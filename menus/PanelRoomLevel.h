#pragma once

#include "MyTrellisButton.h"
#include "platform/Component.h"

// The room level panel of the main menu: its rooms (ButtonLevel) and a close button, "btnClose", that
// puts the panel away. The menu opens it and puts it away each time the menu is shown again.
class PanelRoomLevel : public platform::Component {
  public:
    platform::Ref<MyTrellisButton> mBtnClose;

  protected:
    void awake() override;
};

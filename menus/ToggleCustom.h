#pragma once

#include "platform/ui/Toggle.h"

// A toggle that clicks audibly: a click plays "Sounds/sfx_click", then does the toggle's own click (so
// the click is heard even when the toggle takes no input, as the design has it).
class ToggleCustom : public platform::Toggle {
  public:
    void onPointerClick(platform::PointerEventData& event) override;
};

#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// The standard push button: a click (press and release on it) runs the click listeners while it is
// interactable.
class Button : public Selectable, public PointerClickHandler {
  public:
    // Listeners may be added, removed by token, or all replaced (`assign`).
    Event<> onClick;

    void onPointerClick(PointerEventData& event) override;

    // The standard submit: runs the click listeners and shows the pressed tint briefly, then the tint
    // of the state the button is in by then. Nothing while inactive or not interactable.
    virtual void submit();

  private:
    Routine finishSubmit();
};

}  // namespace platform

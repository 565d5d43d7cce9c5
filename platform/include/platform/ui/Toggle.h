#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

// An on/off switch with a background (the target graphic) and a check graphic that shows while on.
// A click flips it when interactable; setting the state by code notifies only when it changes.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    Event<bool> onValueChanged;
    // Every change of state, quiet ones too: for widgets that draw the state in their own way.
    Event<bool> onShown;

    bool isOn() const { return mIsOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    Graphic* background() const { return targetGraphic(); }
    Graphic* checkGraphic() const { return mCheckGraphic.get(); }
    void setCheckGraphic(Graphic* graphic);

    void onPointerClick(PointerEventData& event) override;

    void visitFields(FieldVisitor& fields) override;

  protected:
    void awake() override;

  private:
    void set(bool on, bool notify);
    void showCheck();

    bool mIsOn = false;
    Ref<Graphic> mCheckGraphic;
};

}  // namespace platform

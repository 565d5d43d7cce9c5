#pragma once

#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

enum class Transition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

// The tints a widget shows in each state, and how long it takes to fade from one to the next.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    Color colorFor(SelectionState state) const;
};

// Base of the widgets a person operates (buttons, toggles, sliders): the interactable switch and the
// tint of the target graphic that follows the widget's state. Pointer handlers are virtual so that a
// game's own buttons can replace them.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return mInteractable; }
    void setInteractable(bool interactable);
    // Interactable, and no canvas group above has interaction off.
    bool isInteractable() const;

    // The graphic set in the layout, else the graphic on the widget's own object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return mPointerDown; }

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onPointerEnter(PointerEventData& event) override;
    void onPointerExit(PointerEventData& event) override;

    void visitFields(FieldVisitor& fields) override;

  protected:
    // Lays the state's tint over the target graphic, fading over the block's duration unless `instant`.
    void doStateTransition(SelectionState state, bool instant);
    void onEnable() override;
    void onDisable() override;

  private:
    bool mInteractable = true;
    Ref<Graphic> mTargetGraphic;
    bool mPointerDown = false;
    bool mPointerInside = false;
};

}  // namespace platform

#pragma once

#include <vector>

#include "platform/Object.h"

namespace platform {
class GameObject;
class InputSystem;
}  // namespace platform

// Desktop keys for menus and dialogs: Tab and Shift+Tab move a visible focus between the buttons and
// switches of one scope (the topmost popup, or the screen when no popup is open), Enter presses the
// focused one as a tap would. Escape needs nothing here: it is the back key. A widget counts when it is
// shown, interactable and a tap at its centre would reach it, so what is covered cannot be focused.
// The focus is a magenta frame laid over the widget as its last child; it goes when the scope changes.
class MyTrellisKeyNavigator {
  public:
    static constexpr const char* kFrameName = "KeyFocus";

    // Reads this frame's keys for the scope (none: no keys, and the focus goes).
    void update(platform::InputSystem& input, platform::GameObject* scope);
    // The focused widget, or none.
    platform::GameObject* Focused() const { return mFocused.get(); }
    bool HasFocus() const { return mFocused.get() != nullptr; }
    void ClearFocus();

    // A finger could press that button or switch now: shown, interactable, and a tap at its centre would
    // reach it.
    static bool CanPress(const platform::InputSystem& input, platform::GameObject& widget);
    // The widgets Tab visits in the scope, in layout order.
    static std::vector<platform::GameObject*> Focusables(const platform::InputSystem& input,
                                                         platform::GameObject& scope);

  private:
    void SetFocus(platform::GameObject* widget);
    void Step(const platform::InputSystem& input, bool backwards);

    platform::Ref<platform::GameObject> mScope;
    platform::Ref<platform::GameObject> mFocused;
    platform::Ref<platform::GameObject> mFrame;
};

#pragma once

#include "platform/GameObject.h"
#include "platform/motion/Animator.h"

class MyTrellisButton;

// The dimming layer right behind the topmost popup: it darkens the screen, swallows touches and, when
// the manager allows it, closes the current popup when touched outside it. Its animator, when it has one,
// plays "Show" and "Hide"; without one the object is simply switched on and off.
class MyTrellisPopupOverlay {
  public:
    static constexpr const char* PREFAB_NAME = "PopupOverlay";

    MyTrellisPopupOverlay() = default;
    // Its object may outlive it (the level stays loaded): the button must not call a gone overlay.
    ~MyTrellisPopupOverlay();
    MyTrellisPopupOverlay(const MyTrellisPopupOverlay&) = delete;
    MyTrellisPopupOverlay& operator=(const MyTrellisPopupOverlay&) = delete;

    platform::GameObject* Object() const { return mGameObject.get(); }
    void Object(platform::GameObject* object);
    // Shown, and not since hidden.
    bool IsShown() const { return mIsShown; }

    void Show();
    void Hide();

    // An object "PopupOverlay" stretched over its parent: half-transparent black, touch-catching, with a
    // silent button.
    static platform::GameObject* CreateTemplate();

  private:
    void OnClick();

    platform::Ref<platform::GameObject> mGameObject;
    platform::Ref<platform::Animator> mAnimator;
    bool mIsAnimatorLookedUp = false;
    platform::Ref<MyTrellisButton> mButton;
    bool mIsShown = false;
};

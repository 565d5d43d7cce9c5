#pragma once

#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/motion/Animator.h"
#include "support/MyTimer.h"

namespace platform {
class Text;
}

// How long a toast stays, in seconds.
enum class EToastDuration { Short = 2, Medium = 4, Long = 6 };

// A short message near the bottom of the screen that goes by itself. Its box grows with the text up to
// 95 % of the top canvas's reference width; the width is corrected over the first frames after a show,
// while the layout settles.
class MyTrellisToast {
  public:
    static constexpr const char* PREFAB_NAME = "Toast";
    static constexpr const char* kClassName = "MyTrellisToast";
    static constexpr int kResizeFrames = 3;
    static constexpr float kMaxWidthShare = 0.95f;

    platform::GameObject* Object() const { return mGameObject.get(); }
    void Object(platform::GameObject* object);
    // A countdown is running.
    bool IsPending() const { return mTimer.has_value(); }

    void Show(const std::string& content, float duration);
    void Hide();
    // After every update of the frame.
    void LateUpdate(float deltaTime);

    // "Toast" stretched over its parent, with its box on the bottom edge.
    static platform::GameObject* CreateTemplate();

  private:
    void CorrectWidth();

    platform::Ref<platform::GameObject> mGameObject;
    platform::Ref<platform::Text> mText;
    platform::Ref<platform::Animator> mAnimator;
    bool mIsAnimatorLookedUp = false;
    std::optional<MyTimer> mTimer;
    int mNumFrameNeedResize = 0;
};

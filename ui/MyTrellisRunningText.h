#pragma once

#include <string>

#include "platform/GameObject.h"

namespace platform {
class Text;
}

// Speeds of the running text, in units per second.
enum class ERunningTextSpeed { Slow = 50, Normal = 100, Fast = 200 };

// A ticker line that passes once from right to left through a band near the top of the screen. Longer
// texts run faster, up to the given maximum, so a long message does not take for ever.
class MyTrellisRunningText {
  public:
    static constexpr const char* PREFAB_NAME = "RunningText";
    static constexpr const char* kClassName = "MyTrellisRunningText";
    enum class EState { Idle = 0, Show = 1, Update = 2, Hide = 3 };

    platform::GameObject* Object() const { return mGameObject.get(); }
    void Object(platform::GameObject* object);
    EState State() const { return mState; }
    float Speed() const { return mSpeed; }
    // Its object exists and is on.
    bool IsShow() const;

    void Show(const std::string& content, float minSpeed, float maxSpeed);
    void Hide();
    // After every update of the frame.
    void LateUpdate(float deltaTime);

    // "RunningText" with its band on the top edge; it gives itself the layer "UI" and a canvas of its own.
    static platform::GameObject* CreateTemplate();

  private:
    // Finds the band, its mask and the text once; off and idle until shown.
    void Prepare();

    platform::Ref<platform::GameObject> mGameObject;
    platform::Ref<platform::Text> mText;
    platform::Ref<platform::GameObject> mContainer;
    platform::Ref<platform::GameObject> mMask;
    platform::Vec3 mCurPos;
    EState mState = EState::Idle;
    platform::Color mTextOriginalColor;
    float mSpeed = 0;
    float mMinSpeed = 0;
    float mMaxSpeed = 0;
    float mEndX = 0;
};

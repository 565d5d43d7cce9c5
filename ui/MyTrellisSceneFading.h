#pragma once

#include <memory>

#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"

// The full-screen fader of screen switches: a black image over everything that fades in (to opaque) when
// a screen exits and out when the next one enters. Its per-frame sequence writes the image's alpha
// every frame from the app clock; while the image is on it catches every touch, so nothing can be
// touched during a switch.
class MyTrellisSceneFading {
  public:
    static constexpr const char* PREFAB_NAME = "SceneFading";
    static constexpr const char* kRoutineKey = "MyTrellisSceneFading_HandleFading";
    enum class EState { Idle = 0, FadeIn = 1, FadeOut = 2 };

    MyTrellisSceneFading();
    ~MyTrellisSceneFading();

    platform::GameObject* Object() const { return mGameObject.get(); }
    void Object(platform::GameObject* object);
    platform::Image* Image() const { return mImage.get(); }
    EState State() const { return mState; }
    bool IsFading() const { return mState != EState::Idle; }

    // Towards black (a screen leaves): alpha rises from 0 to 1 over the duration.
    void FadeOut(float duration);
    // Back to the screen (one enters): alpha falls from 1 to 0, then the image is off.
    void FadeIn(float duration);
    // (Re)starts the per-frame sequence.
    void TurnOnFading();

    // An object "SceneFading" stretched over its parent: a black, touch-catching image, off.
    static platform::GameObject* CreateTemplate();

  private:
    void Start(EState state, float duration);
    platform::Routine HandleFading(std::weak_ptr<int> alive);
    platform::Image* FindImage();

    platform::Ref<platform::GameObject> mGameObject;
    platform::Ref<platform::Image> mImage;
    EState mState = EState::Idle;
    double mBeginTime = 0;
    double mEndTime = 0;
    float mDuration = 0;
    platform::Color mColor = platform::Color::black();
    std::shared_ptr<int> mLifeToken = std::make_shared<int>(0);
};

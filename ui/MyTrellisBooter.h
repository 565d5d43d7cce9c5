#pragma once

#include <functional>
#include <memory>

#include "TrellisIDs.h"
#include "platform/Component.h"
#include "platform/Event.h"

// Placed in the first level: hands control to the screen manager by showing the default stage scene and
// screen, at once, after a delay, or when the app's initialisation says it is ready. It boots once per
// run (per world): a level loaded again later does not boot twice.
class MyTrellisBooter : public platform::Component {
  public:
    enum class EBootMode { Instant = 0, FixedTimeDelay = 1, WaitForInitializing = 2 };
    // Subscribers are handed the call that shows the default screen, to make when they are ready.
    using StageEventAction = platform::Event<std::function<void()>>;
    using StageEventVoid = platform::Event<>;

    EStageSceneID mDefaultStageSceneID = EStageSceneID::MainStageScene;
    ESceneID mDefaultSceneID = ESceneID::LoadingScene;
    EBootMode mBootMode = EBootMode::Instant;
    float mDelayTimeOnEditor = 0;  // the authoring editor's delay; never used here
    float mDelayTimeOnDevice = 0;

    // Made on first access: a list nobody asked for does not exist.
    StageEventAction& OnPreLoad();
    StageEventVoid& OnPostLoad();
    // Boot has happened in this world.
    static bool IsBooted();

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void start() override;

  private:
    void ShowDefaultScene();
    platform::Routine ShowAfter(float seconds);

    std::unique_ptr<StageEventAction> mOnPreLoad;
    std::unique_ptr<StageEventVoid> mOnPostLoad;
};

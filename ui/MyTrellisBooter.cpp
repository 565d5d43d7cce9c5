#include "MyTrellisBooter.h"

#include "MyTrellisManager.h"
#include "platform/Fields.h"
#include "platform/World.h"

namespace {
// Once per world, so that tests making many worlds each boot.
struct BootFlag {
    bool mIsBooted = false;
};
}  // namespace

MyTrellisBooter::StageEventAction& MyTrellisBooter::OnPreLoad() {
    if (!mOnPreLoad) mOnPreLoad = std::make_unique<StageEventAction>();
    return *mOnPreLoad;
}

MyTrellisBooter::StageEventVoid& MyTrellisBooter::OnPostLoad() {
    if (!mOnPostLoad) mOnPostLoad = std::make_unique<StageEventVoid>();
    return *mOnPostLoad;
}

bool MyTrellisBooter::IsBooted() {
    platform::World* world = platform::World::current();
    auto* flag = world ? world->findInstance<BootFlag>() : nullptr;
    return flag && flag->mIsBooted;
}

void MyTrellisBooter::start() {
    if (world().instance<BootFlag>().mIsBooted) return;
    switch (mBootMode) {
        case EBootMode::WaitForInitializing:
            if (mOnPreLoad) {
                platform::Ref<MyTrellisBooter> self = this;
                (*mOnPreLoad)([self] {
                    if (self) self->ShowDefaultScene();
                });
            } else {
                ShowDefaultScene();
            }
            return;
        case EBootMode::FixedTimeDelay:
            if (mDelayTimeOnDevice > 0)
                startCoroutine(ShowAfter(mDelayTimeOnDevice));
            else
                ShowDefaultScene();
            return;
        case EBootMode::Instant:
            ShowDefaultScene();
            return;
    }
}

platform::Routine MyTrellisBooter::ShowAfter(float seconds) {
    co_await platform::WaitForSeconds{seconds};
    ShowDefaultScene();
}

void MyTrellisBooter::ShowDefaultScene() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowStageScene(mDefaultStageSceneID, mDefaultSceneID);
    world().instance<BootFlag>().mIsBooted = true;
    if (mOnPostLoad) (*mOnPostLoad)();
}

void MyTrellisBooter::visitFields(platform::FieldVisitor& fields) {
    fields.field("mDefaultStageSceneID", mDefaultStageSceneID, EStageSceneID::MainStageScene,
                 EStageSceneID::MainStageScene);
    fields.field("mDefaultSceneID", mDefaultSceneID, ESceneID::MenuScene, ESceneID::LoadingScene);
    fields.field("mBootMode", mBootMode, EBootMode::Instant, EBootMode::WaitForInitializing);
    fields.field("mDelayTimeOnEditor", mDelayTimeOnEditor);
    fields.field("mDelayTimeOnDevice", mDelayTimeOnDevice);
}

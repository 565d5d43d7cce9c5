/*
 * Runs the logo sequence as a coroutine: awake finds the logo that the routine turns, and onEnable
 * starts the routine.
 */
#include "LoadingAsset.h"

#include "MyTrellisManager.h"
#include "platform/motion/Tween.h"
#include "support/MyUtilities.h"

void LoadingAsset::awake() {
    mLogo = MyUtilities::FindObject(gameObject(), "imgLogo");
}

void LoadingAsset::onEnable() {
    startCoroutine(Loading(), "Loading");
}

// The waits set the pace, not the tweens: a tween is only started, and the routine goes straight
// on.
platform::Routine LoadingAsset::Loading() {
    if (mLogo) mLogo->setLocalEulerAngles({0, 90, 0});
    co_await platform::WaitForSeconds{kEdgeOnSeconds};
    platform::tween::rotateLocal(mLogo.get(), {0, 0, 0}, kTurnSeconds);
    co_await platform::WaitForSeconds{kTurnSeconds};
    platform::tween::scale(mLogo.get(), kSwellScale, kSwellSeconds);
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowScene(ESceneID::MenuScene, false, true, {}, {}, {});
}

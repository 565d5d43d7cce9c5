#include "PanelResult.h"

#include "MyTrellisManager.h"
#include "platform/GameObject.h"
#include "platform/motion/Tween.h"
#include "services/AdvertisingManager.h"

namespace table {

void PanelResult::onEnable() {
    mIsPressed = false;
    mIsAfterShowAds = false;
    mIsShowAdsComplete = false;
    platform::tween::moveLocalY(gameObject(), 0, kSlideSeconds);
    onShown();
}

void PanelResult::onDisable() {
    platform::tween::kill(gameObject());
    gameObject()->setLocalPosition({0, kParkedY, 0});
}

void PanelResult::update(float) {
    onFrame();
    if (!mIsShowAdsComplete || mIsAfterShowAds) return;
    mIsAfterShowAds = true;
    onGatePassed(mIsExit);
}

bool PanelResult::takePress() {
    if (mIsPressed) return false;
    mIsPressed = true;
    return true;
}

platform::Routine PanelResult::slideAway() {
    platform::tween::moveLocalY(gameObject(), kParkedY, kSlideSeconds);
    co_await platform::WaitForSeconds{0.2f};
}

void PanelResult::passGate(bool isExit) {
    mIsExit = isExit;
    mIsAfterShowAds = false;
    mIsShowAdsComplete = false;
    AdvertisingManager::ShowInterstitialGate([self = platform::Ref<PanelResult>(this)] {
        if (PanelResult* panel = self.get()) panel->onAddClose();
    });
}

void PanelResult::leaveToMenu(const std::function<void()>& onClickQuit) {
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowScene(ESceneID::MenuScene, false, true);
    if (auto handler = onClickQuit) handler();
}

}  // namespace table

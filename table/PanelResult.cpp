/*
 * Drives a result panel through one showing: it slides in, accepts one press, slides away, waits
 * for the advertisement gate and then acts. The derived panel calls takePress, slideAway and
 * passGate in that order, and update delivers the result to its onGatePassed. Since update does
 * the delivery, the panel must stay active after it has slid out of sight, until the gate has
 * answered.
 */
#include "PanelResult.h"

#include "BasePlayer.h"
#include "MyTrellisManager.h"
#include "platform/GameObject.h"
#include "platform/motion/Tween.h"
#include "services/AdvertisingManager.h"
#include "support/MySoundManager.h"

namespace table {

// The slide starts from where the panel stands, normally the height at which onDisable parked it.
// Clearing mIsPressed lets the new showing accept a press.
void PanelResult::onEnable() {
    mIsPressed = false;
    mIsAfterShowAds = false;
    mIsShowAdsComplete = false;
    platform::tween::moveLocalY(gameObject(), 0, kSlideSeconds);
    onShown();
}

void PanelResult::onDisable() {
    // The running slide is ended first; otherwise it could move the panel away from the parked
    // position set next.
    platform::tween::kill(gameObject());
    gameObject()->setLocalPosition({0, kParkedY, 0});
}

void PanelResult::update(float) {
    onFrame();
    if (!mIsShowAdsComplete || mIsAfterShowAds) return;
    // Set before the action runs: if the action shows the panel again, onEnable clears the flag
    // and nothing here overwrites that.
    mIsAfterShowAds = true;
    onGatePassed(mIsExit);
}

bool PanelResult::takePress() {
    if (mIsPressed) return false;
    mIsPressed = true;
    return true;
}

platform::Routine PanelResult::slideAway() {
    // The slide is not awaited. The wait runs beside it, so the caller goes on after 0.2 seconds,
    // while the 0.3 second slide has about 0.1 left.
    platform::tween::moveLocalY(gameObject(), kParkedY, kSlideSeconds);
    co_await platform::WaitForSeconds{0.2f};
}

void PanelResult::passGate(bool isExit) {
    mIsExit = isExit;
    // Reset before the gate is asked, since an answer given at once would otherwise be erased.
    mIsAfterShowAds = false;
    mIsShowAdsComplete = false;
    // The callback holds a Ref and not a raw pointer, so an answer that arrives after the panel is
    // gone does nothing.
    AdvertisingManager::ShowInterstitialGate([self = platform::Ref<PanelResult>(this)] {
        if (PanelResult* panel = self.get()) panel->onAddClose();
    });
}

void PanelResult::leaveToMenu(const std::function<void()>& onClickQuit) {
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowScene(ESceneID::MenuScene, false, true);
    // Calls a copy, so the handler may replace the original while it runs.
    if (auto handler = onClickQuit) handler();
}

void PanelResult::showPlayers(BasePlayer& player, BasePlayer& computer, const std::string& playerPoints,
                              const std::string& compPoints) {
    if (mTextPlayerPoint) mTextPlayerPoint->text = playerPoints;
    if (mTextCompPoint) mTextCompPoint->text = compPoints;
    if (mTextPlayerName) mTextPlayerName->text = player.PlayerName();
    if (mTextCompName) mTextCompName->text = computer.PlayerName();
    if (auto avatar = player.SpriteAvatar(); avatar && mImgPlayerAvatar) mImgPlayerAvatar->setSprite(avatar);
    if (auto avatar = computer.SpriteAvatar(); avatar && mImgCompAvatar) mImgCompAvatar->setSprite(avatar);
}

void PanelResult::showCrowns(bool player, bool computer) {
    if (platform::GameObject* crown = mImgCrownPlayer.get()) crown->setActive(player);
    if (platform::GameObject* crown = mImgCrownComp.get()) crown->setActive(computer);
}

void PanelResult::playSound(const char* path) {
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX(path, 0.0f);
}

void PanelResult::visitPlayersFields(platform::FieldVisitor& fields) {
    fields.field("mTextPlayerName", mTextPlayerName);
    fields.field("mTextPlayerPoint", mTextPlayerPoint);
    fields.field("mImgPlayerAvatar", mImgPlayerAvatar);
    fields.field("mImgCrownPlayer", mImgCrownPlayer);
    fields.field("mTextCompName", mTextCompName);
    fields.field("mTextCompPoint", mTextCompPoint);
    fields.field("mImgCompAvatar", mImgCompAvatar);
    fields.field("mImgCrownComp", mImgCrownComp);
    fields.field("mBtnQuit", mBtnQuit);
}

}  // namespace table

/*
 * Gathers owed gold in mGoldBonus and shows it each time the panel is enabled. onEnable resets the
 * picture and starts the GoldBonus routine, which pays through credit and then hides the panel.
 * Hiding leads to onDisable, which calls credit again; by then the sum is normally 0, so nothing
 * is paid twice.
 */
#include "PanelGoldBonus.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/motion/Tween.h"
#include "profile/PlayerInfo.h"
#include "support/MySoundManager.h"
#include "support/MyUtilities.h"

using platform::WaitForSeconds;

void PanelGoldBonus::visitFields(platform::FieldVisitor& fields) {
    fields.field("mGoldPosition", mGoldPosition);
    fields.field("mImgHightLight", mImgHightLight);
    fields.field("mButton", mButton);
}

void PanelGoldBonus::awake() {
    mGroup = MyUtilities::FindObject(gameObject(), "group");
    platform::GameObject* text = MyUtilities::FindObject(gameObject(), "group/txtGold");
    mTextGold = text ? text->getComponent<platform::Text>() : nullptr;
    if (mButton) mButton->OnEventPointerClick().clear();
}

void PanelGoldBonus::setGoldBonus(int gold, bool /*isBack*/) {
    // Amounts add up until they are paid: 300 followed by 25 shows "+325". A hidden panel needs no
    // redraw, because onEnable writes the text.
    mGoldBonus += gold;
    if (gameObject()->activeInHierarchy()) showAmount();
}

void PanelGoldBonus::showAmount() {
    if (mTextGold) mTextGold->text = "+" + std::to_string(mGoldBonus);
}

void PanelGoldBonus::onEnable() {
    if (mImgHightLight) mImgHightLight->setActive(true);
    if (mGroup) {
        mGroup->setLocalScale({1, 1, 1});
        mGroup->setLocalPosition({0, 0, 0});
    }
    showAmount();
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX(kSoundStart, 0);
    startCoroutine(GoldBonus(), "GoldBonus");
}

platform::Routine PanelGoldBonus::GoldBonus() {
    co_await WaitForSeconds{0.5};
    if (mImgHightLight) mImgHightLight->setActive(false);
    if (mGroup) {
        platform::tween::kill(mGroup.get());
        // Without a target the group keeps its own height and only shrinks.
        float targetY = mGoldPosition ? mGoldPosition->position().y : mGroup->position().y;
        platform::tween::moveWorldY(mGroup.get(), targetY, 1.0f);
        platform::tween::scale(mGroup.get(), {0.1f, 0.1f, 1}, 1.0f);
    }
    // The wait is shorter than the one-second tweens, so the panel pays and hides about 1.2
    // seconds after it was enabled, while they are still running.
    co_await WaitForSeconds{0.7};
    credit();
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX(kSoundCredit, 0);
    gameObject()->setActive(false);
}

bool PanelGoldBonus::credit() {
    if (mGoldBonus == 0) return false;
    int gold = mGoldBonus;
    mGoldBonus = 0;  // first, so a handler of the balance change that adds more is not lost
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->addCoin(gold);
    return true;
}

void PanelGoldBonus::onDisable() {
    // Left before the show ended: the gold is the player's all the same.
    credit();
    // The tweens are stopped before the group is put back, or they could go on moving it away from
    // its starting place.
    if (mGroup) platform::tween::kill(mGroup.get());
    if (mImgHightLight) mImgHightLight->setActive(true);
    if (mGroup) {
        mGroup->setLocalScale({1, 1, 1});
        mGroup->setLocalPosition({0, 0, 0});
    }
}

void PanelGoldBonus::onApplicationPause(bool paused) {
    platform::log::info(std::string(" application pause ") + (paused ? "True" : "False"));
}

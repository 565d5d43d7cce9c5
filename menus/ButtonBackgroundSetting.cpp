/*
 * Keeps one shop button in step with the player's profile. On waking it looks up its parts and
 * price, draws itself from the profile and subscribes to the unlock and choose events. Taps change
 * the profile, and the events it raises let the buttons of the same kind update their padlocks and
 * check marks. The tap handler is swapped as the item goes from unowned to owned, so the current
 * handler also records which action a tap performs.
 */
#include "ButtonBackgroundSetting.h"

#include "MyTrellisManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/motion/Tween.h"
#include "profile/GoldHelper.h"
#include "profile/PlayerInfo.h"
#include "support/MyUtilities.h"

namespace {
void show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
}  // namespace

void ButtonBackgroundSetting::visitFields(platform::FieldVisitor& fields) {
    fields.field("mGOCheck", mGOCheck);
    fields.field("mGOLock", mGOLock);
    fields.field("mTextCost", mTextCost);
    fields.field("mItemShop", mItemShop, TypeItem::BG, TypeItem::CARD_FACE);
    fields.field("mIndexItem", mIndexItem, 1, PlayerInfo::kItemCount);
}

// The coin image and button must be found before setDataFromPlayer(), which hides or shows the
// coin and installs the tap handler through them. The price is read once here and reused by
// onClickBuy().
void ButtonBackgroundSetting::awake() {
    platform::GameObject* coin = MyUtilities::FindObject(gameObject(), "imgCoin");
    mImgCoin = coin ? coin->getComponent<platform::Image>() : nullptr;
    mButton = gameObject()->getComponent<platform::Button>();
    mCost = PlayerInfo::getCost(mIndexItem);
    if (mTextCost) mTextCost->text = GoldHelper::parseLargeGold(mCost);
    setDataFromPlayer();
    if (PlayerInfo* profile = PlayerInfo::Instance()) {
        mUnlockToken = profile->OnUnlockItem.add([this](TypeItem type, int n) { onUnlockItem(type, n); });
        mChooseToken = profile->OnChooseItem.add([this](TypeItem type, int n) { onChooseItem(type, n); });
    }
}

// The subscribed lambdas capture this, so both must be removed before the object goes away, or a
// later profile event would call into a dead component.
void ButtonBackgroundSetting::onDestroy() {
    if (PlayerInfo* profile = PlayerInfo::Instance()) {
        profile->OnUnlockItem.remove(mUnlockToken);
        profile->OnChooseItem.remove(mChooseToken);
    }
}

// Takes a member function so that buying and choosing share one slot; callers switch the button's
// action by passing the other method.
void ButtonBackgroundSetting::listen(void (ButtonBackgroundSetting::*click)()) {
    if (mButton) mButton->onClick.assign([this, click] { (this->*click)(); });
}

void ButtonBackgroundSetting::hidePrice() {
    if (mTextCost) mTextCost->gameObject()->setActive(false);
    if (mImgCoin) mImgCoin->gameObject()->setActive(false);
}

void ButtonBackgroundSetting::setDataFromPlayer() {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return;
    if (profile->isUnlock(mItemShop, mIndexItem)) {
        show(mGOLock, false);
        hidePrice();
        listen(&ButtonBackgroundSetting::onClickChoose);
    } else {
        show(mGOLock, true);
        show(mGOCheck, false);
        if (mTextCost) mTextCost->gameObject()->setActive(true);
        if (mImgCoin) mImgCoin->gameObject()->setActive(true);
        listen(&ButtonBackgroundSetting::onClickBuy);
    }
    // The check mark is settled last because the owned branch above leaves it untouched; a choice
    // also overrides the padlock and price drawn there.
    if (profile->isChoose(mItemShop, mIndexItem)) {
        show(mGOLock, false);
        hidePrice();
        show(mGOCheck, true);
    } else {
        show(mGOCheck, false);
    }
}

// Only the profile is changed here; the check mark moves when the choose event comes back through
// onChooseItem().
void ButtonBackgroundSetting::onClickChoose() {
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->chooseItem(mItemShop, mIndexItem);
}

void ButtonBackgroundSetting::onClickBuy() {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return;
    // A balance equal to the price is refused: with a price of 500, 500 coins open the popup,
    // while 501 buy the item and leave 1.
    if (mCost >= profile->Coin()) {
        if (MyTrellisManager* manager = MyTrellisManager::FindInstance())
            manager->ShowPopup(EPopupID::Dialog0ButtonPopup);
        else
            platform::log::warning("[ButtonBackgroundSetting] onClickBuy(): no screen manager to say so");
        return;
    }
    profile->minusCoin(mCost);
    profile->unlockItem(mItemShop, mIndexItem);
    profile->chooseItem(mItemShop, mIndexItem);
    startLockFallingDown();
    hidePrice();
    listen(&ButtonBackgroundSetting::onClickChoose);
}

void ButtonBackgroundSetting::onUnlockItem(TypeItem type, int index) {
    if (type != mItemShop || index != mIndexItem) return;
    startLockFallingDown();
    hidePrice();
    listen(&ButtonBackgroundSetting::onClickChoose);
}

void ButtonBackgroundSetting::onChooseItem(TypeItem type, int index) {
    // Each kind has its own choice, so choosing a card back must not clear the check on a
    // background.
    if (type != mItemShop) return;
    if (index == mIndexItem) {
        startLockFallingDown();
        hidePrice();
        show(mGOCheck, true);
    } else {
        // A fall still running would bring the check back after another item took it.
        if (runningCoroutineCount() > 0) {
            // Stopping the routine skips its remaining steps, so the padlock it would have hidden
            // must be hidden here.
            stopCoroutine("lockFallingDown");
            show(mGOLock, false);
        }
        show(mGOCheck, false);
    }
}

void ButtonBackgroundSetting::startLockFallingDown() {
    // One fall at a time: a purchase announces the unlock and the choice at once.
    stopCoroutine("lockFallingDown");
    // The animation is only started while the object is active in the hierarchy; otherwise the
    // final look is set directly.
    if (gameObject()->activeInHierarchy()) {
        startCoroutine(lockFallingDown(), "lockFallingDown");
    } else {
        show(mGOLock, false);  // no one sees a closed shop: straight to the end of the fall
        show(mGOCheck, true);
    }
}

platform::Routine ButtonBackgroundSetting::lockFallingDown() {
    show(mGOCheck, false);
    if (mGOLock) platform::tween::moveLocalY(mGOLock.get(), -125, 0.25f);
    // The padlock is hidden after 0.2 s, slightly before its 0.25 s move ends, and the check mark
    // replaces it at that moment.
    co_await platform::WaitForSeconds{0.2};
    show(mGOLock, false);
    show(mGOCheck, true);
}

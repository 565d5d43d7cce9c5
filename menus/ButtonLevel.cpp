/*
 * Shows one room of the level panel and lets a click choose its stakes. awake() fills the texts
 * from the profile, then subscribes to the open look's button and to experience changes.
 * mPlayerLevel caches the player's level for ShowLockState(), so whoever changes it must call that
 * method afterwards. A click copies the room's stakes into the profile, then opens the game setup
 * or a notice.
 */
#include "ButtonLevel.h"

#include <cstdio>

#include "MyTrellisButton.h"
#include "MyTrellisManager.h"
#include "platform/Fields.h"
#include "profile/GoldHelper.h"
#include "profile/PlayerInfo.h"
#include "support/MyUtilities.h"

void ButtonLevel::visitFields(platform::FieldVisitor& fields) {
    fields.field("mGoEnable", mGoEnable);
    fields.field("mGoDisable", mGoDisable);
    fields.field("mTextMinBet", mTextMinBet);
    fields.field("mTextMaxBet", mTextMaxBet);
    fields.field("mTextLevel", mTextLevel);
    fields.field("mLevel", mLevel);
}

void ButtonLevel::awake() {
    PlayerInfo* profile = PlayerInfo::Instance();
    // Without a profile nothing is set up: no texts, no lock state and no subscriptions.
    if (!profile) return;
    mPlayerLevel = profile->Level();
    for (platform::Text* text : {mTextMinBet.get(), mTextMaxBet.get(), mTextLevel.get()})
        if (text) text->font = kFont;
    char level[16];
    // Two digits are the minimum width: 7 gives "07", 123 stays "123".
    std::snprintf(level, sizeof level, "%02d", mLevel);
    if (mTextLevel) mTextLevel->text = level;
    if (mTextMinBet) mTextMinBet->text = "Min: " + GoldHelper::parseLargeGold(profile->getMinBet(mLevel));
    if (mTextMaxBet) mTextMaxBet->text = "Max: " + GoldHelper::parseLargeGold(profile->getMaxbet(mLevel));
    ShowLockState();
    if (mGoEnable)
        if (auto* button = mGoEnable->getComponent<MyTrellisButton>())
            button->OnEventPointerClick().add(
                [self = platform::Ref<ButtonLevel>(this)](platform::PointerEventData&) {
                    if (self) self->onClickRoom();
                });
    // Kept for the room's whole life; the weak reference makes a late call after the menu went harmless.
    profile->OnChangeExp.add([self = platform::Ref<ButtonLevel>(this)](int) {
        PlayerInfo* info = PlayerInfo::Instance();
        if (!self || !info) return;
        // The event's argument is ignored; the level is read again from the profile.
        self->mPlayerLevel = info->Level();
        self->ShowLockState();
    });
}

void ButtonLevel::ShowLockState() {
    // Reaching the room's own level is enough: room 3 is locked at level 2 and open at level 3.
    const bool locked = mPlayerLevel < mLevel;
    if (mGoEnable) mGoEnable->setActive(!locked);
    if (mGoDisable) mGoDisable->setActive(locked);
}

void ButtonLevel::onClickRoom() {
    PlayerInfo* profile = PlayerInfo::Instance();
    MyTrellisManager* manager = MyTrellisManager::Instance();
    if (!profile || !manager) return;
    // Stored before a popup is shown, because the game setup takes its slider range from these two
    // values when it is entered. They stay stored when the balance turns out too low.
    profile->CurrentMinBet = profile->getMinBet(mLevel);
    profile->CurrentMaxBet = profile->getMaxbet(mLevel);
    if (profile->Coin() < profile->CurrentMinBet) {
        MyTrellisPopup* notice = manager->ShowPopup(EPopupID::DialogCantPlay);
        // The notice's body is its "Body" text, whichever class shows it.
        platform::GameObject* body =
            notice ? MyUtilities::FindObjectInAllLayers(notice->Object(), "Body") : nullptr;
        if (platform::Text* text = body ? body->getComponent<platform::Text>() : nullptr)
            text->text = kTextNotEnoughGold;
    } else {
        manager->ShowPopup(EPopupID::DialogChooseGameType);
    }
}

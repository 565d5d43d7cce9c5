/*
 * Connects the pause dialog's four buttons to their actions while it is shown. Init looks the
 * buttons up, enter subscribes one handler to each and records its token, and exit or destruction
 * removes those subscriptions. The handlers capture a raw pointer to the dialog, so none may
 * outlive it.
 */
#include "DialogEsc.h"

#include "MyTrellisManager.h"
#include "platform/Log.h"
#include "support/MySoundManager.h"

DialogEsc::~DialogEsc() {
    forgetButtons();
}

void DialogEsc::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    // A button missing from the layout is logged and stays null; enter then skips it and the
    // others still work.
    auto find = [this](const char* name) -> MyTrellisButton* {
        platform::GameObject* found = Object() ? Object()->findDescendant(name) : nullptr;
        auto* result = found ? found->getComponent<MyTrellisButton>() : nullptr;
        if (!result && Object())
            platform::log::error(platform::log::message(kClassName, "OnTrellisInit",
                                                        std::string("no button \"") + name + "\""));
        return result;
    };
    mBtnCLose = find("btnClose");
    mBtnBack = find("btnBack");
    mBtnSetting = find("btnSetting");
    mBtnTutorial = find("btnTutorial");
}

void DialogEsc::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    // Each enter needs its forgetButtons: entering twice without it would subscribe the handlers
    // again, and one click would run its action twice.
    auto bind = [this](MyTrellisButton* button, void (DialogEsc::*handler)(platform::PointerEventData&)) {
        if (!button) return;
        auto token = button->OnEventPointerClick().add(
            [this, handler](platform::PointerEventData& event) { (this->*handler)(event); });
        mSubscriptions.push_back({button, token});
    };
    bind(mBtnCLose.get(), &DialogEsc::onClickClose);
    bind(mBtnBack.get(), &DialogEsc::onClickBack);
    bind(mBtnSetting.get(), &DialogEsc::onClickSetting);
    bind(mBtnTutorial.get(), &DialogEsc::onClickTutorial);
}

void DialogEsc::OnTrellisUpdate(float) {}

void DialogEsc::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    forgetButtons();
}

void DialogEsc::forgetButtons() {
    // Removing by token leaves handlers that others added to the same button in place. The null
    // check covers a button that is gone by now.
    for (Subscription& subscription : mSubscriptions)
        if (subscription.button) subscription.button->OnEventPointerClick().remove(subscription.token);
    mSubscriptions.clear();
}

// The back key just closes the dialog; leaving the match takes the btnBack button.
void DialogEsc::OnTrellisBackKey() {
    Hide();
}

void DialogEsc::onClickClose(platform::PointerEventData&) {
    Hide();
}

void DialogEsc::onClickBack(platform::PointerEventData&) {
    // The effects are stopped before the scene changes, so that none started at the table runs on
    // into the menu.
    if (MySoundManager* sound = MySoundManager::Instance()) sound->StopAllSFXs();
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowScene(ESceneID::MenuScene, false, true);
    Hide();
}

void DialogEsc::onClickSetting(platform::PointerEventData&) {
    // Hiding comes first so that the settings take this dialog's place instead of opening above
    // it.
    Hide();
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->ShowPopup(EPopupID::DialogSetting);
}

void DialogEsc::onClickTutorial(platform::PointerEventData&) {
    // The pause dialog stays open beneath the pages.
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowPopup(EPopupID::DialogHowToPlay);
}

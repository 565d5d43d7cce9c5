/*
 * Maps the SetData forms onto Fill, which writes the texts and stores the actions, and turns a
 * press of the main button into that action followed by an optional Hide. OnTrellisInit finds the
 * button, so it has to run before SetData for the label to arrive.
 */
#include "MyTrellisPopup1Button.h"

void MyTrellisPopup1Button::SetData(const std::string& title, const std::string& content,
                                    const std::string& mainButton, Action actionMain, Action actionClose) {
    Fill(title, content, true, mainButton, std::move(actionMain), std::move(actionClose));
}

void MyTrellisPopup1Button::SetData(const std::string& title, const std::string& content,
                                    const std::string& mainButton, Action actionMain) {
    Fill(title, content, false, mainButton, std::move(actionMain), nullptr);
}

// Four arguments also fit the titled form without a close action; the third one decides, an action
// here and a label there.
void MyTrellisPopup1Button::SetData(const std::string& content, const std::string& mainButton,
                                    Action actionMain, Action actionClose) {
    Fill("", content, true, mainButton, std::move(actionMain), std::move(actionClose));
}

void MyTrellisPopup1Button::SetData(const std::string& content, const std::string& buttonMain,
                                    Action actionMain) {
    Fill("", content, false, buttonMain, std::move(actionMain), nullptr);
}

void MyTrellisPopup1Button::Fill(const std::string& title, const std::string& content, bool isShowCloseButton,
                                 const std::string& mainButton, Action actionMain, Action actionClose) {
    SetCommon(title, content, isShowCloseButton, std::move(actionClose));
    if (mButtonMain) mButtonMain->SetText(mainButton);
    mActionMain = std::move(actionMain);
    mIsAutoHideWhenClickButton = true;
}

void MyTrellisPopup1Button::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    FindCommonWidgets(true);
    mButtonMain = ButtonIn("ButtonMain");
}

void MyTrellisPopup1Button::ListenToButtons() {
    Listen(mButtonMain.get(), [this] { OnClickMain(); });
}

// The click handler holds this popup's address, so it must not stay on the button longer than the
// popup lives.
void MyTrellisPopup1Button::ForgetButtons() {
    if (mButtonMain) mButtonMain->OnEventPointerClick().clear();
}

void MyTrellisPopup1Button::ClearActions() {
    MyTrellisMessagePopup::ClearActions();
    mActionMain = nullptr;
}

// The flag is read after the action, so an action can itself call IsAutoHideWhenClickButton(false)
// and keep the popup open.
void MyTrellisPopup1Button::OnClickMain() {
    Run(mActionMain);
    if (mIsAutoHideWhenClickButton) Hide();
}

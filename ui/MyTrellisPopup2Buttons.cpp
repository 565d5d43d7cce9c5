/*
 * Runs a message popup with two separate choices. The SetData forms here end in Fill, which hands
 * the texts and the close action to SetCommon, labels both buttons and stores one action for each.
 * OnTrellisInit looks the buttons up, ListenToButtons ties each to its click method, and a click
 * runs the stored action and then hides the popup unless auto-hide was turned off.
 */
#include "MyTrellisPopup2Buttons.h"

void MyTrellisPopup2Buttons::SetData(const std::string& title, const std::string& content,
                                     const std::string& buttonLeft, Action actionLeft,
                                     const std::string& buttonRight, Action actionRight, Action actionClose) {
    Fill(title, content, true, buttonLeft, std::move(actionLeft), buttonRight, std::move(actionRight),
         std::move(actionClose));
}

void MyTrellisPopup2Buttons::SetData(const std::string& title, const std::string& content,
                                     const std::string& buttonLeft, Action actionLeft,
                                     const std::string& buttonRight, Action actionRight) {
    Fill(title, content, false, buttonLeft, std::move(actionLeft), buttonRight, std::move(actionRight),
         nullptr);
}

// Six arguments also fit the titled form without a close action; the third one decides, an action
// here and the left label there.
void MyTrellisPopup2Buttons::SetData(const std::string& content, const std::string& buttonLeft,
                                     Action actionLeft, const std::string& buttonRight, Action actionRight,
                                     Action actionClose) {
    Fill("", content, true, buttonLeft, std::move(actionLeft), buttonRight, std::move(actionRight),
         std::move(actionClose));
}

void MyTrellisPopup2Buttons::SetData(const std::string& content, const std::string& buttonLeft,
                                     Action actionLeft, const std::string& buttonRight, Action actionRight) {
    Fill("", content, false, buttonLeft, std::move(actionLeft), buttonRight, std::move(actionRight), nullptr);
}

// Until OnTrellisInit has found the buttons, their labels are dropped without an error while the
// actions are kept, so the popup should be filled after it.
void MyTrellisPopup2Buttons::Fill(const std::string& title, const std::string& content,
                                  bool isShowCloseButton, const std::string& buttonLeft, Action actionLeft,
                                  const std::string& buttonRight, Action actionRight, Action actionClose) {
    SetCommon(title, content, isShowCloseButton, std::move(actionClose));
    if (mButtonLeft) mButtonLeft->SetText(buttonLeft);
    if (mButtonRight) mButtonRight->SetText(buttonRight);
    mActionLeft = std::move(actionLeft);
    mActionRight = std::move(actionRight);
    mIsAutoHideWhenClickButton = true;
}

void MyTrellisPopup2Buttons::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    FindCommonWidgets(false);
    mButtonLeft = ButtonIn("ButtonLeft");
    mButtonRight = ButtonIn("ButtonRight");
}

void MyTrellisPopup2Buttons::ListenToButtons() {
    Listen(mButtonLeft.get(), [this] { OnClickLeft(); });
    Listen(mButtonRight.get(), [this] { OnClickRight(); });
}

// Clearing removes every listener of the button, including one added from outside through
// ButtonLeft() or ButtonRight().
void MyTrellisPopup2Buttons::ForgetButtons() {
    if (mButtonLeft) mButtonLeft->OnEventPointerClick().clear();
    if (mButtonRight) mButtonRight->OnEventPointerClick().clear();
}

void MyTrellisPopup2Buttons::ClearActions() {
    MyTrellisMessagePopup::ClearActions();
    mActionLeft = nullptr;
    mActionRight = nullptr;
}

// The action runs first and may change the flag, so a press can decide for itself whether the
// popup closes.
void MyTrellisPopup2Buttons::OnClickLeft() {
    Run(mActionLeft);
    if (mIsAutoHideWhenClickButton) Hide();
}

void MyTrellisPopup2Buttons::OnClickRight() {
    Run(mActionRight);
    if (mIsAutoHideWhenClickButton) Hide();
}

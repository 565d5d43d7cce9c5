/*
 * Shows a message and reports its closing through the optional OnClose callback, from the button
 * as well as the back key.
 */
#include "DialogNotice.h"

#include "DialogWidgets.h"

// The text is dropped when the body has not been looked up yet, so call this after initialisation.
void DialogNotice::setText(const std::string& text) {
    if (mTextBody) mTextBody->text = text;
}

void DialogNotice::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    mBtnCLose = findWidget<MyTrellisButton>(Object(), "ButtonClose");
    mTextBody = findWidget<platform::Text>(Object(), "Body");
}

void DialogNotice::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    mListeners.click(mBtnCLose.get(), [this] { onClickClose(); });
}

void DialogNotice::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    mListeners.removeAll();
}

void DialogNotice::onClickClose() {
    Hide();
    if (OnClose) OnClose();
}

void DialogNotice::OnTrellisBackKey() {
    if (OnClose) OnClose();
    MyTrellisPopup::OnTrellisBackKey();
}

/*
 * Closes the rules dialog from its one button, which is looked up at initialisation, bound on
 * entry and unbound on exit.
 */
#include "DialogHowToPlay.h"

#include "DialogWidgets.h"

void DialogHowToPlay::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    mBtnCLose = findWidget<MyTrellisButton>(Object(), "btnClose");
}

void DialogHowToPlay::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    mListeners.click(mBtnCLose.get(), [this] { Hide(); });
}

void DialogHowToPlay::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    mListeners.removeAll();
}

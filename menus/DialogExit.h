#pragma once

#include "DialogListeners.h"
#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"

// Asks whether to leave the app; the main menu opens it on the back key. Yes hides it and quits; no,
// close and the back key only hide it.
class DialogExit : public MyTrellisPopup {
  public:
    using MyTrellisPopup::MyTrellisPopup;

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    void OnTrellisExit() override;

  private:
    void onClickYes();

    platform::Ref<MyTrellisButton> mBtnCLose;  // "ButtonClose"
    platform::Ref<MyTrellisButton> mBtnYes;    // "btnYes"
    platform::Ref<MyTrellisButton> mBtnNo;     // "btnNo"
    DialogListeners mListeners;
};

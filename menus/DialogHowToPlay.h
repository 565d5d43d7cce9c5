#pragma once

#include "DialogListeners.h"
#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"

// The rules pages. The pages and their paging are the layout's; the code only closes the dialog.
class DialogHowToPlay : public MyTrellisPopup {
  public:
    using MyTrellisPopup::MyTrellisPopup;

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    void OnTrellisExit() override;

  private:
    platform::Ref<MyTrellisButton> mBtnCLose;  // "btnClose"
    DialogListeners mListeners;
};

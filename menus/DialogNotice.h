#pragma once

#include <functional>
#include <string>

#include "DialogListeners.h"
#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"
#include "platform/ui/Text.h"

// A one-message notice ("You dont't have enough gold to bet!") with a close button. Callers show the
// popup, then set its text; the body keeps whatever the layout or the last setText gave it.
class DialogNotice : public MyTrellisPopup {
  public:
    using MyTrellisPopup::MyTrellisPopup;

    // Run after the close button hid the notice, or before the back key's step; optional.
    std::function<void()> OnClose;

    void setText(const std::string& text);

    void OnTrellisInit() override;
    void OnTrellisEnter() override;
    void OnTrellisExit() override;
    void OnTrellisBackKey() override;

  private:
    void onClickClose();

    platform::Ref<MyTrellisButton> mBtnCLose;  // "ButtonClose"
    platform::Ref<platform::Text> mTextBody;   // "Body"
    DialogListeners mListeners;
};

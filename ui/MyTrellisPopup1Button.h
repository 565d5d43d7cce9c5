#pragma once

#include "MyTrellisMessagePopup.h"

// A message with one action button ("ButtonMain") and an optional close button, all direct children of
// "Container" (the title too). Filled with SetData, it closes when its button is pressed; shown without,
// it stays open.
class MyTrellisPopup1Button : public MyTrellisMessagePopup {
  public:
    using MyTrellisMessagePopup::MyTrellisMessagePopup;

    MyTrellisButton* ButtonMain() const { return mButtonMain.get(); }
    bool IsAutoHideWhenClickButton() const { return mIsAutoHideWhenClickButton; }

    void SetData(const std::string& title, const std::string& content, const std::string& mainButton,
                 Action actionMain, Action actionClose);
    void SetData(const std::string& title, const std::string& content, const std::string& mainButton,
                 Action actionMain = nullptr);
    void SetData(const std::string& content, const std::string& mainButton, Action actionMain,
                 Action actionClose);
    void SetData(const std::string& content, const std::string& buttonMain, Action actionMain);
    template <std::same_as<bool> Bool = bool>
    void SetData(const std::string& content, const std::string& buttonMain, Bool isShowCloseButton = false) {
        Fill("", content, isShowCloseButton, buttonMain, nullptr, nullptr);
    }
    // The caller may turn the auto-hide off after SetData (a button that acts without closing).
    void IsAutoHideWhenClickButton(bool isAutoHide) { mIsAutoHideWhenClickButton = isAutoHide; }

    void OnTrellisInit() override;

  protected:
    void ListenToButtons() override;
    void ForgetButtons() override;
    void ClearActions() override;
    void OnClickMain() override;

  private:
    void Fill(const std::string& title, const std::string& content, bool isShowCloseButton,
              const std::string& mainButton, Action actionMain, Action actionClose);

    platform::Ref<MyTrellisButton> mButtonMain;
    Action mActionMain;
    bool mIsAutoHideWhenClickButton = false;
};

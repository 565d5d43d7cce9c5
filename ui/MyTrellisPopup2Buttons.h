/*
 * Declares the two-button message popup: callers fill it through SetData, the overridden hooks
 * connect the buttons and their clicks, and Fill is where the SetData forms meet. The two button
 * references, the two actions and the auto-hide flag are the state that a fill leaves for a later
 * click.
 */
#pragma once

#include "MyTrellisMessagePopup.h"

// A message with a left and a right action button ("ButtonLeft", "ButtonRight", direct children of
// "Container") and an optional close button; "Title" anywhere. Either button closes it, filled or not.
class MyTrellisPopup2Buttons : public MyTrellisMessagePopup {
  public:
    using MyTrellisMessagePopup::MyTrellisMessagePopup;

    // Null until OnTrellisInit has looked the button up.
    MyTrellisButton* ButtonLeft() const { return mButtonLeft.get(); }
    MyTrellisButton* ButtonRight() const { return mButtonRight.get(); }
    bool IsAutoHideWhenClickButton() const { return mIsAutoHideWhenClickButton; }
    // To be set after SetData, because a fill turns the flag on again; false lets a button act
    // without closing the popup.
    void IsAutoHideWhenClickButton(bool isAutoHide) { mIsAutoHideWhenClickButton = isAutoHide; }

    void SetData(const std::string& title, const std::string& content, const std::string& buttonLeft,
                 Action actionLeft, const std::string& buttonRight, Action actionRight, Action actionClose);
    void SetData(const std::string& title, const std::string& content, const std::string& buttonLeft,
                 Action actionLeft, const std::string& buttonRight, Action actionRight);
    void SetData(const std::string& content, const std::string& buttonLeft, Action actionLeft,
                 const std::string& buttonRight, Action actionRight, Action actionClose);
    void SetData(const std::string& content, const std::string& buttonLeft, Action actionLeft,
                 const std::string& buttonRight, Action actionRight);
    // Only a real bool is taken as the last argument: a string literal there fails to compile
    // instead of silently turning into true. Both buttons get an empty action, which leaves
    // auto-hide to close the popup.
    template <std::same_as<bool> Bool = bool>
    void SetData(const std::string& content, const std::string& buttonLeft, const std::string& buttonRight,
                 Bool isShowCloseButton = false) {
        Fill("", content, isShowCloseButton, buttonLeft, nullptr, buttonRight, nullptr, nullptr);
    }

    void OnTrellisInit() override;

  protected:
    void ListenToButtons() override;
    void ForgetButtons() override;
    void ClearActions() override;
    void OnClickLeft() override;
    void OnClickRight() override;

  private:
    void Fill(const std::string& title, const std::string& content, bool isShowCloseButton,
              const std::string& buttonLeft, Action actionLeft, const std::string& buttonRight,
              Action actionRight, Action actionClose);

    platform::Ref<MyTrellisButton> mButtonLeft;
    platform::Ref<MyTrellisButton> mButtonRight;
    Action mActionLeft;
    Action mActionRight;
    bool mIsAutoHideWhenClickButton = true;
};

#pragma once

#include "MyTrellisMessagePopup.h"

// A message with an optional close button. Its template: "Container" with "Body" and "ButtonClose"
// below it, "Title" anywhere.
class MyTrellisPopup0Button : public MyTrellisMessagePopup {
  public:
    using MyTrellisMessagePopup::MyTrellisMessagePopup;

    void SetData(const std::string& title, const std::string& body, Action actionClose);
    void SetData(const std::string& title, const std::string& body);
    void SetData(const std::string& body, Action actionClose);
    // Only a real bool: SetData("title", "body") is the titled form.
    template <std::same_as<bool> Bool = bool>
    void SetData(const std::string& body, Bool isShowCloseButton = false) {
        SetCommon("", body, isShowCloseButton, nullptr);
    }

    void OnTrellisInit() override;
};

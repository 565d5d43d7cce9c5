#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "MyTrellisButton.h"
#include "MyTrellisPopup.h"
#include "platform/ui/Text.h"

// What the three standard message popups share: the title and body texts, the optional close button and
// its callback, and the fill step their SetData forms end in. Callbacks receive the popup's attached
// data. Callbacks are cleared on exit, so a callback given for one showing never fires for a later one.
class MyTrellisMessagePopup : public MyTrellisPopup {
  public:
    using Action = std::function<void(const std::any&)>;

    using MyTrellisPopup::MyTrellisPopup;
    // An instance dropped without its exit (the same popup shown again) takes its handlers with it.
    ~MyTrellisMessagePopup() override;

    platform::Text* Title() const { return mTitle.get(); }
    platform::Text* Body() const { return mBody.get(); }
    MyTrellisButton* ButtonClose() const { return mButtonClose.get(); }

    void OnTrellisEnter() override;
    void OnTrellisExit() override;

  protected:
    // "Container" anywhere below the object, then its direct children "Body" and "ButtonClose"; the
    // title as each popup finds it.
    void FindCommonWidgets(bool isTitleUnderContainer);
    platform::GameObject* Container() const { return mContainer.get(); }
    MyTrellisButton* ButtonIn(const char* name) const;
    void SetCommon(const std::string& title, const std::string& body, bool isShowCloseButton,
                   Action actionClose);
    // Subscribes one handler to a button's click, when the button exists.
    void Listen(MyTrellisButton* button, std::function<void()> handler);
    virtual void ClearActions();
    void Run(const Action& action) const;

    void OnClickClose();
    virtual void OnClickMain() {}
    virtual void OnClickLeft() {}
    virtual void OnClickRight() {}
    virtual void ListenToButtons() {}
    virtual void ForgetButtons() {}

    platform::Ref<platform::GameObject> mContainer;
    platform::Ref<platform::Text> mTitle;
    platform::Ref<platform::Text> mBody;
    platform::Ref<MyTrellisButton> mButtonClose;
    Action mActionClose;

  private:
    struct Subscription {
        platform::Ref<MyTrellisButton> button;
        platform::SubscriptionToken token;
    };
    std::vector<Subscription> mSubscriptions;
};

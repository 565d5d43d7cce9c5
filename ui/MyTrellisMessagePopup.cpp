/*
 * Finds the shared widgets by name, fills them and ties button clicks to callbacks.
 * FindCommonWidgets must come first, as the other steps use the references it sets; entry then
 * subscribes the handlers, and exit drops handlers and callbacks again. Derived popups join in
 * through the virtual hooks for their own buttons.
 */
#include "MyTrellisMessagePopup.h"

MyTrellisMessagePopup::~MyTrellisMessagePopup() {
    // The handlers capture this instance, but the popup's object can be reused and outlive it, so
    // a handler left on a button would run on a destroyed popup.
    for (Subscription& subscription : mSubscriptions)
        if (subscription.button) subscription.button->OnEventPointerClick().remove(subscription.token);
}

void MyTrellisMessagePopup::FindCommonWidgets(bool isTitleUnderContainer) {
    platform::GameObject* object = Object();
    mContainer = object ? object->findDescendant("Container") : nullptr;
    platform::GameObject* body = mContainer ? mContainer->findChild("Body") : nullptr;
    mBody = body ? body->getComponent<platform::Text>() : nullptr;
    platform::GameObject* title = nullptr;
    if (isTitleUnderContainer)
        title = mContainer ? mContainer->findChild("Title") : nullptr;
    else
        title = object ? object->findDescendant("Title") : nullptr;
    mTitle = title ? title->getComponent<platform::Text>() : nullptr;
    mButtonClose = ButtonIn("ButtonClose");
}

MyTrellisButton* MyTrellisMessagePopup::ButtonIn(const char* name) const {
    // Looks only at direct children of the container, and gives null until FindCommonWidgets has
    // set it.
    platform::GameObject* found = mContainer ? mContainer->findChild(name) : nullptr;
    return found ? found->getComponent<MyTrellisButton>() : nullptr;
}

void MyTrellisMessagePopup::SetCommon(const std::string& title, const std::string& body,
                                      bool isShowCloseButton, Action actionClose) {
    if (mTitle) mTitle->text = title;
    if (mBody) mBody->text = body;
    if (mButtonClose) mButtonClose->SetActive(isShowCloseButton);
    mActionClose = std::move(actionClose);
}

void MyTrellisMessagePopup::Listen(MyTrellisButton* button, std::function<void()> handler) {
    // A template may leave a button out; it then simply gets no subscription.
    if (!button) return;
    auto token = button->OnEventPointerClick().add([handler](platform::PointerEventData&) { handler(); });
    mSubscriptions.push_back({button, token});
}

void MyTrellisMessagePopup::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    Listen(mButtonClose.get(), [this] { OnClickClose(); });
    ListenToButtons();
}

void MyTrellisMessagePopup::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    // Removes every click handler on the button, not just the one added here.
    if (mButtonClose) mButtonClose->OnEventPointerClick().clear();
    ForgetButtons();
    ClearActions();
}

void MyTrellisMessagePopup::ClearActions() {
    mActionClose = nullptr;
}

void MyTrellisMessagePopup::Run(const Action& action) const {
    if (action) action(mAttachedData);
}

void MyTrellisMessagePopup::OnClickClose() {
    // The callback must run before the exit, because OnTrellisExit clears it.
    Run(mActionClose);
    Hide();
}

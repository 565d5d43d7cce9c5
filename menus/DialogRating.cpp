/*
 * Asks for a store rating and records the answer. Entering binds three buttons through listen(),
 * and exiting removes those handlers. Rate and no clear the profile's CanRateApp flag, while later
 * leaves the flag alone and resets the rating controller.
 */
#include "DialogRating.h"

#include "RateMyAppController.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "profile/PlayerInfo.h"

namespace {
MyTrellisButton* buttonBelow(platform::GameObject* root, std::string_view name) {
    platform::GameObject* found = root ? root->findDescendant(name) : nullptr;
    return found ? found->getComponent<MyTrellisButton>() : nullptr;
}
}  // namespace

void DialogRating::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    mBtnRate = buttonBelow(Object(), "btnRate");
    mBtnLater = buttonBelow(Object(), "btnLater");
    mBtnNo = buttonBelow(Object(), "btnNo");
}

// Takes a member function, so one helper serves all three answers. The button is stored beside its
// token because exit needs both to unbind.
void DialogRating::listen(const platform::Ref<MyTrellisButton>& button, void (DialogRating::*handler)()) {
    if (!button) return;
    auto token = button->OnEventPointerClick().add(
        [this, handler](platform::PointerEventData&) { (this->*handler)(); });
    mListeners.push_back({button, token});
}

void DialogRating::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    listen(mBtnRate, &DialogRating::onClickRate);
    listen(mBtnLater, &DialogRating::onClickLater);
    listen(mBtnNo, &DialogRating::onClickNo);
}

void DialogRating::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    for (Listener& listener : mListeners)
        if (listener.button) listener.button->OnEventPointerClick().remove(listener.token);
    mListeners.clear();
}

// Only hides: neither the flag nor the controller is touched, and the base popup's handling is not
// run.
void DialogRating::OnTrellisBackKey() {
    Hide();
}

void DialogRating::onClickRate() {
    // The answer counts as given even when the store page cannot be opened.
    if (platform::World* world = platform::World::current())
        if (auto* services = world->system<platform::AppServices>())
            services->openLink(services->storePageLink());
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->CanRateApp(false);
    Hide();
}

// Differs from the back key only in the reset, which is skipped when there is no controller.
void DialogRating::onClickLater() {
    Hide();
    if (RateMyAppController* controller = RateMyAppController::Instance()) controller->reset();
}

void DialogRating::onClickNo() {
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->CanRateApp(false);
    Hide();
}

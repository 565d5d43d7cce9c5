/*
 * Asks for confirmation before the app quits. The buttons are looked up once at initialisation,
 * bound on each entry and unbound on exit; a button the layout lacks is simply not bound.
 */
#include "DialogExit.h"

#include "DialogWidgets.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"

void DialogExit::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    mBtnCLose = findWidget<MyTrellisButton>(Object(), "ButtonClose");
    mBtnYes = findWidget<MyTrellisButton>(Object(), "btnYes");
    mBtnNo = findWidget<MyTrellisButton>(Object(), "btnNo");
}

void DialogExit::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    mListeners.click(mBtnCLose.get(), [this] { Hide(); });
    mListeners.click(mBtnYes.get(), [this] { onClickYes(); });
    mListeners.click(mBtnNo.get(), [this] { Hide(); });
}

void DialogExit::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    mListeners.removeAll();
}

// Hides first, so the dialog also closes when there is no world or no app service to quit through.
void DialogExit::onClickYes() {
    Hide();
    platform::World* world = platform::World::current();
    if (auto* app = world ? world->system<platform::AppServices>() : nullptr) app->quit();
}

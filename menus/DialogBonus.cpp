/*
 * Draws a gold amount, shows it and adds it to the player's balance, all during initialisation.
 * Entering and exiting only bind and unbind the close button, so they grant nothing more. The
 * remaining overrides pass straight on to the base popup.
 */
#include "DialogBonus.h"

#include "platform/Random.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"

std::string DialogBonus::bonusText(int coin) {
    return "Conratulate!\nYou received " + std::to_string(coin) + " gold";
}

// Changes only the remembered amount and the text; the balance is left to the caller. The amount
// is kept even when the layout has no text.
void DialogBonus::setCoin(int coin) {
    mCoin = coin;
    if (mTextBonus) mTextBonus->text = bonusText(coin);
}

void DialogBonus::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    platform::GameObject* root = Object();
    platform::GameObject* close = root ? root->findDescendant("ButtonClose") : nullptr;
    platform::GameObject* text = root ? root->findDescendant("txtBonus") : nullptr;
    mBtnCLose = close ? close->getComponent<MyTrellisButton>() : nullptr;
    mTextBonus = text ? text->getComponent<platform::Text>() : nullptr;
    // The scene's generator, so a seeded run repeats it: 100 ... 490 in tens.
    platform::World* world = platform::World::current();
    // A draw of 27 gives 270 gold; without a world the amount is 10 * 10 = 100. The text widget
    // must be looked up before this point, since setCoin() writes to it.
    int amount = (world ? world->random().range(10, 50) : 10) * 10;
    setCoin(amount);
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->addCoin(amount);
}

void DialogBonus::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    if (mBtnCLose)
        mCloseToken =
            mBtnCLose->OnEventPointerClick().add([this](platform::PointerEventData&) { onClickClose(); });
}

bool DialogBonus::OnTrellisVisible() {
    return MyTrellisPopup::OnTrellisVisible();
}

void DialogBonus::OnTrellisUpdate(float deltaTime) {
    MyTrellisPopup::OnTrellisUpdate(deltaTime);
}

void DialogBonus::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    if (mBtnCLose) mBtnCLose->OnEventPointerClick().remove(mCloseToken);
    // Cleared even when the button is already gone, so no old token is kept for the next entry.
    mCloseToken = 0;
}

bool DialogBonus::OnTrellisInvisible() {
    return MyTrellisPopup::OnTrellisInvisible();
}

void DialogBonus::OnTrellisBackKey() {
    MyTrellisPopup::OnTrellisBackKey();
}

void DialogBonus::onClickClose() {
    Hide();
}

/*
 * Lets the player pick a stake and a game variant, then starts the game. Initialisation looks up
 * the widgets, and entering binds them and sets the slider's range from the room's stakes and the
 * balance in the profile. Slider moves keep mCoinBet current, and each variant button ends in
 * StartGame(), which hands variant and stake over through the profile. Forget() undoes the
 * bindings, both on exit and on destruction.
 */
#include "DialogChooseGameType.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "MyTrellisManager.h"
#include "profile/PlayerInfo.h"
#include "support/MySoundManager.h"
#include "support/MyUtilities.h"

namespace {

// Gives null both when no object has the name and when the object lacks the component, so callers
// must test the result.
template <class T>
T* findBelow(platform::GameObject* root, const char* name) {
    platform::GameObject* object = MyUtilities::FindObjectInAllLayers(root, name);
    return object ? object->getComponent<T>() : nullptr;
}

}  // namespace

DialogChooseGameType::~DialogChooseGameType() {
    Forget();
}

void DialogChooseGameType::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    platform::GameObject* root = mGameObject.get();
    mBtnCLose = findBelow<MyTrellisButton>(root, "btnClose");
    mBtnGinGummy = findBelow<MyTrellisButton>(root, "btnGinRummy");
    mBtnStraightGin = findBelow<MyTrellisButton>(root, "btnStraightGin");
    mBtnOklahoma = findBelow<MyTrellisButton>(root, "btnOklahoma");
    mBtnBigGin = findBelow<MyTrellisButton>(root, "btnBigGin");
    mSliderBetCoin = findBelow<platform::Slider>(root, "sliderBetCoin");
    mTextCoinBet = findBelow<platform::Text>(root, "txtCoinBet");
}

void DialogChooseGameType::OnTrellisEnter() {
    MyTrellisPopup::OnTrellisEnter();
    Listen(mBtnCLose.get(), [this] { onClickClose(); });
    Listen(mBtnGinGummy.get(), [this] { onClickGinRummy(); });
    Listen(mBtnStraightGin.get(), [this] { onClickStraightGin(); });
    Listen(mBtnOklahoma.get(), [this] { onClickOklahoma(); });
    Listen(mBtnBigGin.get(), [this] { onClickBigGin(); });
    if (mSliderBetCoin)
        mSliderToken =
            mSliderBetCoin->onValueChanged.add([this](float value) { onSliderBetChangeValue(value); });

    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return;
    // The smaller bound wins: with a room maximum of 5000 and a balance of 1234 the limit is 1234.
    // The division below turns it into position 123, a stake of 1230, so rounding down never
    // exceeds the balance.
    const int limit = std::min(profile->CurrentMaxBet, profile->Coin());
    // The handler is bound already: these moves run it as a drag would.
    if (mSliderBetCoin) {
        mSliderBetCoin->setMinValue(static_cast<float>(profile->CurrentMinBet / 10));
        mSliderBetCoin->setMaxValue(static_cast<float>(limit / 10));
    }
    // Set directly, after the range moves may have run the handler, so the stake starts at the
    // room's lowest even without a slider or when setValue() changes nothing. A multiple of ten
    // survives the trip through the slider: 500 is position 50, and 50 * 10 is 500.
    mCoinBet = profile->CurrentMinBet;
    if (mTextCoinBet) mTextCoinBet->text = std::to_string(mCoinBet);
    if (mSliderBetCoin) mSliderBetCoin->setValue(static_cast<float>(profile->CurrentMinBet / 10));
}

bool DialogChooseGameType::OnTrellisVisible() {
    return MyTrellisPopup::OnTrellisVisible();
}

// Does no work per frame and does not run the base version either.
void DialogChooseGameType::OnTrellisUpdate(float) {}

void DialogChooseGameType::OnTrellisExit() {
    MyTrellisPopup::OnTrellisExit();
    Forget();
}

bool DialogChooseGameType::OnTrellisInvisible() {
    return MyTrellisPopup::OnTrellisInvisible();
}

void DialogChooseGameType::OnTrellisBackKey() {
    // The manager decides what going back means here; the base popup's handling is not run.
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->Back();
}

void DialogChooseGameType::onClickClose() {
    Hide();
}

// The button named for gin rummy starts the knock variant.
void DialogChooseGameType::onClickGinRummy() {
    StartGame(GameType::KNOCK_GIN);
}

void DialogChooseGameType::onClickStraightGin() {
    StartGame(GameType::STRAIGHT_GIN);
}

void DialogChooseGameType::onClickOklahoma() {
    StartGame(GameType::OKLAHOMA);
}

void DialogChooseGameType::onClickBigGin() {
    StartGame(GameType::BIG_GIN);
}

void DialogChooseGameType::onSliderBetChangeValue(float value) {
    // The fraction is dropped before scaling, which keeps stakes in whole tens: position 12.9
    // gives 120, not 129.
    mCoinBet = static_cast<int>(std::trunc(value)) * 10;
    PlayerInfo* profile = PlayerInfo::Instance();
    MyTrellisManager* manager = MyTrellisManager::Instance();
    // The notice keeps the text it has: the slider's maximum normally keeps this from happening.
    if (profile && manager && profile->Coin() < mCoinBet) manager->ShowPopup(EPopupID::DialogCantPlay);
    if (mTextCoinBet) mTextCoinBet->text = std::to_string(mCoinBet);
    if (MySoundManager* sound = MySoundManager::Instance()) sound->PlaySFX("Sounds/sfx_click");
}

// Shared end of the four variant buttons. Variant and stake must be in the profile before the
// scene is shown, because the game screen reads them from there.
void DialogChooseGameType::StartGame(GameType type) {
    Hide();
    // No balance check here: the slider's maximum bounded the stake.
    if (PlayerInfo* profile = PlayerInfo::Instance()) {
        profile->PlayerInPlayGameType = type;
        profile->PlayerInGameCoinBet = mCoinBet;
    }
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowScene(ESceneID::GameScene, false, true, {}, {}, {});
}

// Binds one button and records the token, so that Forget() can unbind it. A missing button is
// skipped, which lets a layout leave out a variant.
void DialogChooseGameType::Listen(MyTrellisButton* button, std::function<void()> handler) {
    if (!button) return;
    platform::SubscriptionToken token = button->OnEventPointerClick().add(
        [handler = std::move(handler)](platform::PointerEventData&) { handler(); });
    mSubscriptions.push_back({button, token});
}

// May run twice, on exit and again in the destructor: after the first run the list is empty and
// the slider token is 0. A button that no longer exists is skipped.
void DialogChooseGameType::Forget() {
    for (Subscription& subscription : mSubscriptions)
        if (MyTrellisButton* button = subscription.button.get())
            button->OnEventPointerClick().remove(subscription.token);
    mSubscriptions.clear();
    if (platform::Slider* slider = mSliderBetCoin.get()) slider->onValueChanged.remove(mSliderToken);
    mSliderToken = 0;
}

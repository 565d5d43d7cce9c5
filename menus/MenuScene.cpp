/*
 * Ties the home screen's widgets to the player's profile and to the bonus countdown. OnTrellisInit
 * looks the widgets up, OnTrellisEnter shows the profile's current values and binds the handlers,
 * and OnTrellisExit unbinds them. A change in the profile comes back through its events to the
 * onChange handlers, which redraw the part concerned. The countdown text is driven per frame by
 * mTimer and mOldCountTime, which are set again from the profile on entry, on resume and when the
 * bonus is collected.
 */
#include "MenuScene.h"

#include <algorithm>
#include <cstdio>

#include "DialogNotice.h"
#include "MyTrellisManager.h"
#include "RateMyAppController.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/services/AdClient.h"
#include "platform/services/RemoteConfigClient.h"
#include "profile/GoldHelper.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"
#include "services/CloudkeepManager.h"
#include "support/MyResourceManager.h"
#include "support/MySoundManager.h"
#include "support/MyUtilities.h"

namespace {

// Looks the object up by its path from the root, such as "pnlShop/btnClose". A missing root,
// object or component gives null.
template <class T>
T* byPath(platform::GameObject* root, std::string_view path) {
    platform::GameObject* found = root ? MyUtilities::FindObject(root, path) : nullptr;
    return found ? found->getComponent<T>() : nullptr;
}

// Searches the whole tree below the root by name alone, for widgets whose parents are not spelled
// out. It gives null in the same cases as byPath.
template <class T>
T* anywhere(platform::GameObject* root, std::string_view name) {
    platform::GameObject* found = root ? root->findDescendant(name) : nullptr;
    return found ? found->getComponent<T>() : nullptr;
}

platform::GameObject* objectByPath(platform::GameObject* root, std::string_view path) {
    return root ? MyUtilities::FindObject(root, path) : nullptr;
}

platform::GameObject* objectAnywhere(platform::GameObject* root, std::string_view name) {
    return root ? root->findDescendant(name) : nullptr;
}

void setActive(platform::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

MenuScene::MenuScene(ESceneID id, std::string prefabName, bool isInitWhenLoadStageScene, bool isHideHUD,
                     float fadeInDuration, float fadeOutDuration)
    : MyTrellisScene(id, std::move(prefabName), isInitWhenLoadStageScene, isHideHUD, fadeInDuration,
                     fadeOutDuration) {
    // A world without the online services (a bare one that only builds the level) has nothing to start.
    platform::World* world = platform::World::current();
    if (world && world->system<platform::AdClient>()) {
        // Each kind of advertisement is initialised before its first load is asked for, so that
        // one may be ready by the time it is wanted.
        AdvertisingManager::Init();
        AdvertisingManager::InitInterstitial();
        AdvertisingManager::LoadInterstitial();
        AdvertisingManager::InitRewardedVideo();
        AdvertisingManager::LoadRewardedVideo();
    }
    if (world && world->system<platform::RemoteConfigClient>()) CloudkeepManager::Init();
    // Multi-touch stays off for the whole app: the input system follows one pointer only.
}

std::string MenuScene::countdownText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    char text[64];
    // Testing seconds < 120 is the same as testing minutes < 2. So 119 gives "01 min 59 secs", 120
    // gives "02 mins 00 sec", and a full hour of 3600 gives "60 mins 00 sec", since minutes are
    // not carried into hours.
    std::snprintf(text, sizeof text, "Next bonus\n%02d %s %02d %s", minutes, seconds < 120 ? "min" : "mins",
                  rest, rest < 2 ? "sec" : "secs");
    return text;
}

void MenuScene::OnTrellisInit() {
    MyTrellisScene::OnTrellisInit();
    platform::GameObject* root = Object();
    mBtnPlay = byPath<MyTrellisButton>(root, "btnPlay");
    mBtnLevel = byPath<MyTrellisButton>(root, "btnLevel");
    mBtnFreeCoins = byPath<MyTrellisButton>(root, "btnFreeCoins");
    mBtnTutorial = byPath<MyTrellisButton>(root, "btnTutorial");
    mBtnSetting = byPath<MyTrellisButton>(root, "btnSetting");
    mBtnBonus = anywhere<MyTrellisButton>(root, "pnlNotice");
    // The search starts at the bonus button, so only a gift icon below that button is found, and
    // none when the button is missing.
    mGiftBoxAnim = anywhere<platform::Animator>(mBtnBonus ? mBtnBonus->gameObject() : nullptr, "imgIconGift");
    mBtnSound = byPath<platform::Toggle>(root, "btnSound");
    mTextBonus = anywhere<platform::Text>(root, "txtTitleBonus");
    mTextPlayerLevel = anywhere<platform::Text>(root, "txtPlayerLevel");
    mTextPlayerName = anywhere<platform::Text>(root, "txtPlayerName");
    mImgPlayerAvatar = anywhere<platform::Image>(root, "imgPlayerAvatar");
    mRectBackgroundLevel = objectAnywhere(root, "imgLoadingLevelBG");
    mRectLoadingBarLevel = objectAnywhere(root, "imgLoadingLevel");
    mGoPanelLevel = objectByPath(root, "pnlLevel");
    mGoPanelOption = objectByPath(root, "pnlOption");
    mGoPanelGoldBonus = anywhere<PanelGoldBonus>(root, "pnlGoldBonus");
    mPnlInfo = anywhere<PanelPlayerInfo>(root, "pnlInfo");
    mBtnPlayerInfo = anywhere<MyTrellisButton>(root, "pnlPlayerInfo");
    mTextPlayerCoin = anywhere<platform::Text>(root, "txtTotalCoin");
    mBtnShop = byPath<MyTrellisButton>(root, "btnShop");
    mGoPanelShop = objectByPath(root, "pnlShop");
    // The full path picks the shop's own close button, whatever other object is called btnClose.
    mBtnCloseShop = byPath<MyTrellisButton>(root, "pnlShop/btnClose");
    mCheckStateGame = root ? root->getComponent<CheckState>() : nullptr;
    // This must follow the lookup of the panel above. With a null panel the bonus and the video
    // reward are added to the balance without a show.
    mFreeGold.setPanel(mGoPanelGoldBonus.get());
}

void MenuScene::OnTrellisEnter() {
    MyTrellisScene::OnTrellisEnter();
    mListeners.click(mBtnPlay.get(), [this] { onClickPlay(); });
    mListeners.click(mBtnLevel.get(), [this] { onClickRoomLevel(); });
    mListeners.click(mBtnFreeCoins.get(), [this] { onClickFreeCoins(); });
    mListeners.click(mBtnTutorial.get(), [this] { onClickTutorial(); });
    mListeners.click(mBtnSetting.get(), [this] { onClickSetting(); });
    mListeners.click(mBtnBonus.get(), [this] { onClickBonus(); });
    mListeners.click(mBtnShop.get(), [this] { onClickShop(); });
    mListeners.click(mBtnCloseShop.get(), [this] { setActive(mGoPanelShop.get(), false); });
    if (platform::Toggle* sound = mBtnSound.get())
        mListeners.add(sound, sound->onValueChanged, [this](bool isCheck) { onToggleSound(isCheck); });
    // OnResume is a plain callback outside mListeners and captures this screen, so OnTrellisExit
    // has to clear it separately.
    if (CheckState* check = mCheckStateGame.get()) check->OnResume = [this] { setupCountDownBonus(); };

    PlayerInfo* profile = PlayerInfo::Instance();
    if (profile) {
        // The current values are drawn by hand first, since the events bound below report only
        // later changes.
        onChangeCoin(profile->Coin());
        showLevel();
        onChangeAvatar(profile->AvatarPath());
        onChangePlayerInfo();
        mListeners.add(profile, profile->OnChangeLevel, [this](int level) { onChangeLevel(level); });
        mListeners.add(profile, profile->OnChangeCoin, [this](int coin) { onChangeCoin(coin); });
        mListeners.add(profile, profile->OnChangeVolumn, [this](bool isOn) { onChangeVolumn(isOn); });
        mListeners.add(profile, profile->OnChangeAvatar,
                       [this](const std::string& path) { onChangeAvatar(path); });
        mListeners.add(profile, profile->OnChangePlayerInfo, [this] { onChangePlayerInfo(); });
    }
    // This runs with or without a profile: without one the countdown counts as 0 and the bonus
    // shows as ready.
    setupCountDownBonus();

    if (RateMyAppController* rating = RateMyAppController::Instance()) {
        // When the prompt may already be shown it opens now. Otherwise the callback waits for that
        // moment, and looks the controller up again instead of keeping this pointer.
        if (rating->CanShow)
            rating->showRating();
        else
            rating->OnCanShow = [] {
                if (RateMyAppController* controller = RateMyAppController::Instance())
                    controller->showRating();
            };
    }
}

bool MenuScene::OnTrellisVisible() {
    if (platform::Toggle* sound = mBtnSound.get()) {
        MySoundManager* sounds = MySoundManager::Instance();
        // Quietly: showing the menu changes no setting.
        sound->setIsOnWithoutNotify(sounds && !sounds->IsEnableSFX());
    }
    // The rooms panel starts closed at each showing, even if it was left open before.
    setActive(mGoPanelLevel.get(), false);
    // The avatar is an image whose object may also carry a button; if it has none, the picture
    // simply takes no clicks. This handler and the next are not in mListeners, so OnTrellisExit
    // does not remove them.
    if (mImgPlayerAvatar)
        if (auto* avatar = mImgPlayerAvatar->gameObject()->getComponent<platform::Button>())
            avatar->onClick.assign([this] {
                if (platform::GameObject* panel = mGoPanelOption.get())
                    panel->setActive(!panel->activeSelf());
            });
    if (platform::Button* info = mBtnPlayerInfo.get())
        info->onClick.assign([this] {
            if (PanelPlayerInfo* panel = mPnlInfo.get()) panel->toggle();
        });
    return MyTrellisScene::OnTrellisVisible();
}

void MenuScene::OnTrellisUpdate(float deltaTime) {
    MyTrellisScene::OnTrellisUpdate(deltaTime);
    // The frame on which the countdown ends switches the display to ready. While it is still
    // running, the timer is advanced instead, and once it is over neither branch does anything.
    if (mTimer.IsJustDone()) {
        showBonusReady();
    } else if (!mTimer.IsDone()) {
        mTimer.Update(deltaTime);
        // Redraws only when the time falls below the second on show. With 125 shown, 124.98 is
        // below it and is cut to 124, which is drawn; 124.5 then changes nothing, and 123.9 draws
        // 123.
        if (mTimer.CurrentTime() < static_cast<float>(mOldCountTime)) {
            mOldCountTime = static_cast<int>(mTimer.CurrentTime());
            parseTimeBonus(mOldCountTime);
        }
    }
    // A video reward that arrived is shown from here, on the main thread, whoever delivered it.
    mFreeGold.update();
}

void MenuScene::OnTrellisExit() {
    MyTrellisScene::OnTrellisExit();
    // The profile's events would otherwise still reach this screen after it was left, and a second
    // entry would bind the handlers again beside the old ones.
    mListeners.removeAll();
    if (CheckState* check = mCheckStateGame.get()) check->OnResume = nullptr;
    if (RateMyAppController* rating = RateMyAppController::Instance()) rating->OnCanShow = nullptr;
}

bool MenuScene::OnTrellisInvisible() {
    return MyTrellisScene::OnTrellisInvisible();
}

void MenuScene::OnTrellisBackKey() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->ShowPopup(EPopupID::DialogExit);
}

void MenuScene::onClickPlay() {
    PlayerInfo* profile = PlayerInfo::Instance();
    MyTrellisManager* manager = MyTrellisManager::Instance();
    if (!profile || !manager) return;
    // The bet limits for the player's level are stored before the gold check, which reads the
    // minimum from there. A balance equal to the minimum is enough to play, and the limits stay
    // set even when the notice is shown.
    profile->CurrentMinBet = profile->getMinBet(profile->Level());
    profile->CurrentMaxBet = profile->getMaxbet(profile->Level());
    if (profile->Coin() < profile->CurrentMinBet)
        showNotice(kTextNotEnoughGold);
    else
        manager->ShowPopup(EPopupID::DialogChooseGameType);
}

void MenuScene::onClickBonus() {
    if (!mFreeGold.onClickBonus()) return;  // still counting
    stopGiftBox();
    PlayerInfo* profile = PlayerInfo::Instance();
    // The collection has just restarted the countdown, so this reads the new time. Text, last
    // shown second and timer all start from that one value, which keeps the redraw test in
    // OnTrellisUpdate in step.
    mOldCountTime = profile ? profile->TimeCountDownBonus() : 0;
    parseTimeBonus(mOldCountTime);
    mTimer.SetTime(static_cast<float>(mOldCountTime));
}

void MenuScene::onClickRoomLevel() {
    setActive(mGoPanelLevel.get(), true);
}

void MenuScene::onClickFreeCoins() {
    if (!mFreeGold.onClickFreeCoins()) showNotice(FreeGold::kTextNoVideo);
}

void MenuScene::onClickTutorial() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance())
        manager->ShowPopup(EPopupID::DialogHowToPlay);
}

void MenuScene::onClickSetting() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->ShowPopup(EPopupID::DialogSetting);
}

void MenuScene::onClickShop() {
    setActive(mGoPanelShop.get(), true);
}

void MenuScene::onToggleSound(bool isCheck) {
    // Only the profile is told here. The sound effects are switched in onChangeVolumn, when the
    // profile announces the change.
    if (PlayerInfo* profile = PlayerInfo::Instance()) profile->changeSound(isCheck);
}

void MenuScene::onChangeLevel(int) {
    // The level passed in is not used: showLevel reads the level and its progress together from
    // the profile.
    showLevel();
}

void MenuScene::onChangeCoin(int coin) {
    if (mTextPlayerCoin) mTextPlayerCoin->text = GoldHelper::parseLargeGold(coin);
}

void MenuScene::onChangeVolumn(bool isOn) {
    // On means muted, so the sound manager gets the opposite value.
    if (MySoundManager* sounds = MySoundManager::Instance()) sounds->IsEnableSFX(!isOn);
    // The settings dialog may have changed the switch; follow it without announcing again.
    if (platform::Toggle* sound = mBtnSound.get(); sound && sound->isOn() != isOn)
        sound->setIsOnWithoutNotify(isOn);
}

void MenuScene::onChangeAvatar(const std::string& path) {
    if (!mImgPlayerAvatar) return;
    // The picture cache's load, which reports a missing file as an error; a build without the generated
    // art has none of the avatars, so there the image's own load only warns, as every template's does.
    platform::World* world = platform::World::current();
    if (world && world->resources().loadSprite(path)) {
        // If the cache returns no sprite, the avatar keeps the picture it had.
        if (auto sprite = MyResourceManager::LoadSprite(path, true))
            mImgPlayerAvatar->setSprite(std::move(sprite));
    } else {
        mImgPlayerAvatar->setSprite(path);
    }
}

void MenuScene::onChangePlayerInfo() {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (mTextPlayerName && profile) mTextPlayerName->text = profile->PlayerName();
}

void MenuScene::setupCountDownBonus() {
    PlayerInfo* profile = PlayerInfo::Instance();
    const int time = profile ? profile->TimeCountDownBonus() : 0;
    // Any earlier countdown is dropped first, so that it does not run on behind a display that is
    // now ready.
    mTimer = MyTimer(0);
    if (time > 0) {
        stopGiftBox();
        parseTimeBonus(time);
        mOldCountTime = time;
        mTimer = MyTimer(static_cast<float>(time));
    } else {
        showBonusReady();
    }
}

void MenuScene::parseTimeBonus(int time) {
    if (!mTextBonus) return;
    // Each of the two displays sets its own font size along with its text, because they share this
    // one text widget.
    mTextBonus->fontSize = kCountdownFontSize;
    mTextBonus->text = countdownText(time);
}

void MenuScene::showBonusReady() {
    if (mTextBonus) {
        mTextBonus->fontSize = kBonusFontSize;
        mTextBonus->text = kTextBonus;
    }
    // This can run again while the bonus is already ready, for instance on resume. A gift already
    // in that state is left alone, so its animation does not start over.
    if (platform::Animator* gift = mGiftBoxAnim.get(); gift && gift->currentState() != kGiftState)
        gift->play(kGiftState);
}

void MenuScene::stopGiftBox() {
    if (platform::Animator* gift = mGiftBoxAnim.get()) {
        gift->stop();
        // A stop in the middle of a bounce would leave the box at whatever size it had, so the
        // scale goes back to 1.
        gift->gameObject()->setLocalScale({1, 1, 1});
    }
}

void MenuScene::showLevel() {
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile) return;
    if (mTextPlayerLevel) mTextPlayerLevel->text = std::to_string(profile->Level());
    // A surplus carried past a level reads above 1; the fill never runs past its track.
    if (mRectLoadingBarLevel)
        mRectLoadingBarLevel->setLocalScale({std::clamp(profile->RateExp(), 0.0f, 1.0f), 1, 1});
}

void MenuScene::showNotice(const std::string& text) {
    MyTrellisManager* manager = MyTrellisManager::Instance();
    // The popup may be missing or of another class. The cast then gives null and no text is set.
    if (auto* notice =
            dynamic_cast<DialogNotice*>(manager ? manager->ShowPopup(EPopupID::DialogCantPlay) : nullptr))
        notice->setText(text);
}

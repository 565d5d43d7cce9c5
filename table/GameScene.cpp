/*
 * Runs one match from scene entry to exit. Enter binds the buttons, registers the window-close
 * question and asks the advertisement gate, whose callback just sets mIsShowAdsComplete; the
 * update sees that flag and calls initGamePlay, which builds the rule, subscribes to its button
 * requests and starts it. From then on requests travel from the rule to the buttons, and clicks
 * from the buttons back to the rule. Exit undoes this in turn. A null mGameRule means that no
 * match is under way.
 */
#include "GameScene.h"

#include "GamePlayConst.h"
#include "GameRuleFactory.h"
#include "MyTrellisManager.h"
#include "platform/Log.h"
#include "platform/WindowCloseGuard.h"
#include "platform/World.h"
#include "platform/ui/InputSystem.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"

namespace {
void logError(const char* method, const std::string& text) {
    platform::log::error(platform::log::message(GameScene::kClassName, method, text));
}
}  // namespace

// Covers a scene destroyed without its exit: the close guard was given a callback that holds a raw
// pointer to this scene.
GameScene::~GameScene() {
    releaseWindowClose();
}

const char* GameScene::modeText(GameType type) {
    switch (type) {
        case GameType::STRAIGHT_GIN:
            return "Mode\nStandard";
        case GameType::BIG_GIN:
            return "Mode\nBig Gin";
        case GameType::OKLAHOMA:
            return "Mode\nOKlahoma";
        // Leaves the switch for the shared return below, which also serves a value outside the
        // listed ones.
        case GameType::KNOCK_GIN:
            break;
    }
    return "Mode\nRummy";
}

// Returns null after logging when the object or its button component is missing. Callers store the
// null, and the code that uses these buttons checks for it.
MyTrellisButton* GameScene::button(const char* name) const {
    platform::GameObject* found = Object() ? Object()->findChild(name) : nullptr;
    auto* result = found ? found->getComponent<MyTrellisButton>() : nullptr;
    if (!result) logError("OnTrellisInit", std::string("no button \"") + name + "\" on the table");
    return result;
}

void GameScene::OnTrellisInit() {
    MyTrellisScene::OnTrellisInit();
    platform::GameObject* root = Object();
    if (!root) return;
    auto seat = [&](const char* name) -> BasePlayer* {
        platform::GameObject* place = root->findChild(name);
        auto* found = place ? place->getComponent<BasePlayer>() : nullptr;
        if (!found) logError("OnTrellisInit", std::string("no seat \"") + name + "\" on the table");
        return found;
    };
    // A missing seat is not fatal here, but initGamePlay later refuses to start a match without
    // both.
    mPlayer = seat("Player1");
    mPlayer2 = seat("Player2");
    mBtnKnock = button("btnKnock");
    mBtnPass = button("btnPass");
    mBtnGin = button("btnGin");
    mBtnBigGin = button("btnBigGin");
    mBtnBack = button("btnBack");
    mPosCardOnBoard = root->findChild("imgCardShadowOnboard");
    mPosCardRecycle = root->findChild("imgCardShadowRecycle");
    platform::GameObject* mode = root->findChild("txtMode");
    mTxtMode = mode ? mode->getComponent<platform::Text>() : nullptr;
}

void GameScene::hideTableButtons() {
    // The Back button is left out because it stays usable throughout; these four wait for the rule
    // to ask for them.
    for (MyTrellisButton* each : {mBtnKnock.get(), mBtnGin.get(), mBtnPass.get(), mBtnBigGin.get()})
        if (each) each->Deactive();
}

// Handlers are added, not replaced, so each call must be matched by unbindButtons. Otherwise a
// second entry would make one click act twice.
void GameScene::bindButtons() {
    auto bind = [](MyTrellisButton* each, auto handler) {
        if (each) each->onClick.add(handler);
    };
    bind(mBtnKnock.get(), [this] { onButtonKnock(); });
    bind(mBtnGin.get(), [this] { onButtonGin(); });
    bind(mBtnPass.get(), [this] { onButtonPass(); });
    bind(mBtnBack.get(), [this] { onButtonBack(); });
    bind(mBtnBigGin.get(), [this] { onButtonBigGin(); });
}

void GameScene::unbindButtons() {
    // Clearing drops every handler of onClick, including any that other code added to these
    // buttons.
    for (MyTrellisButton* each :
         {mBtnKnock.get(), mBtnGin.get(), mBtnPass.get(), mBtnBigGin.get(), mBtnBack.get()})
        if (each) each->onClick.clear();
}

void GameScene::OnTrellisEnter() {
    MyTrellisScene::OnTrellisEnter();
    hideTableButtons();
    bindButtons();
    mKeys.clearFocus();
    if (Object())
        Object()->world().instance<platform::WindowCloseGuard>().hold(this,
                                                                      [this] { return onWindowClose(); });

    // The game starts from the update once the gate lets it through: after the interstitial's close
    // when one is due, else on the next frame (and a missing interstitial is asked for on the way).
    mIsAfterShowAds = false;
    // Both flags are reset before the gate is asked. If it calls back at once, a later reset would
    // wipe out its answer and the match would not start.
    mIsShowAdsComplete = false;
    // The scene holds the sole strong reference and the callback a weak one. Exit, a new entry or
    // destruction of the scene expires the old token, so a late callback returns before it touches
    // this.
    mEntryToken = std::make_shared<int>(0);
    std::weak_ptr<int> entry = mEntryToken;
    AdvertisingManager::ShowInterstitialGate([this, entry] {
        if (!entry.expired()) onAddClose();
    });
}

void GameScene::OnTrellisUpdate(float deltaTime) {
    MyTrellisScene::OnTrellisUpdate(deltaTime);
    // The second flag is set even when initGamePlay gives up, so missing seats are logged once per
    // entry and not on every frame.
    if (mIsShowAdsComplete && !mIsAfterShowAds) {
        initGamePlay();
        mIsAfterShowAds = true;
    }
    // A popup over the table takes the keys; the table takes none of them.
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    auto* input = Object() ? Object()->world().system<platform::InputSystem>() : nullptr;
    // The table reads keys just when no popup is open and the manager's key scope is this table's
    // own object; in all other cases follow runs in place of update.
    if (input && manager && !manager->TopmostPopup() && manager->KeyScope() == Object())
        mKeys.update(*input);
    else
        mKeys.follow();
}

void GameScene::onAddClose() {
    mIsShowAdsComplete = true;
}

void GameScene::initGamePlay() {
    platform::GameObject* root = Object();
    // A controller that already exists is kept, so a repeated call cannot start a second match
    // over the first.
    if (!root || mGameRule) return;
    if (!mPlayer || !mPlayer2) {
        logError("initGamePlay", "the table has no seats; there is nothing to play");
        return;
    }
    PlayerInfo* profile = PlayerInfo::Instance();
    GameType type = profile ? profile->PlayerInPlayGameType : GameType::KNOCK_GIN;
    // Without a profile the variant is Gin with knocking. When addGameRule yields nothing for the
    // chosen type, type is changed along with the rule, so the label set below names the variant
    // really played.
    BaseGameRule* rule = addGameRule(*root, type);
    if (!rule) {
        type = GameType::KNOCK_GIN;  // any other value plays Gin with knocking
        rule = addGameRule(*root, type);
    }
    // Stored before the match starts because onRequestShowButtonKnock reads KnockPoint through
    // this member.
    mGameRule = rule;
    if (mTxtMode) mTxtMode->text = modeText(type);
    rule->init(mPlayer.get(), mPlayer2.get(), GamePlayConst::POINT_TO_WIN, mPosCardOnBoard.get(),
               mPosCardRecycle.get());
    // All four subscriptions are made before startGame, so a button request raised while the match
    // starts is not missed. The tokens are kept so that exit can remove exactly these handlers.
    mRuleTokens.gin = rule->OnRequestShowButtonGin.add([this](bool show) { onRequestShowButtonGin(show); });
    mRuleTokens.knock =
        rule->OnRequestShowButtonKnock.add([this](bool show) { onRequestShowButtonKnock(show); });
    mRuleTokens.pass =
        rule->OnRequestShowButtonPass.add([this](bool show) { onRequestShowButtonPass(show); });
    mRuleTokens.bigGin =
        rule->OnRequestShowButtonBigGin.add([this](bool show) { onRequestShowButtonBigGin(show); });
    rule->startGame(true);
}

void GameScene::onRequestShowButtonPass(bool isShow) {
    if (mBtnPass) mBtnPass->SetActive(isShow);
}

// Showing and hiding go through the same choice, so a hide request reaches the button that was
// shown: with a KnockPoint of 10 that is Knock, with 0 it is Gin. Without a rule it is Gin as
// well.
void GameScene::onRequestShowButtonKnock(bool isShow) {
    // Without knocking (Straight and Big Gin) the knock request stands for the Gin button.
    MyTrellisButton* shown = mGameRule && mGameRule->KnockPoint != 0 ? mBtnKnock.get() : mBtnGin.get();
    if (shown) shown->SetActive(isShow);
}

void GameScene::onRequestShowButtonGin(bool isShow) {
    if (mBtnGin) mBtnGin->SetActive(isShow);
}

void GameScene::onRequestShowButtonBigGin(bool isShow) {
    if (mBtnBigGin) mBtnBigGin->SetActive(isShow);
}

// The button is hidden before the rule hears of the click, here and in the three handlers below.
// If the rule asks for the button again while it handles the click, that request is the last word.
void GameScene::onButtonKnock() {
    if (mBtnKnock) mBtnKnock->Deactive();
    if (mGameRule) mGameRule->onClickKnock();
}

void GameScene::onButtonPass() {
    if (mBtnPass) mBtnPass->Deactive();
    if (mGameRule) mGameRule->onClickPass();
}

void GameScene::onButtonGin() {
    if (mBtnGin) mBtnGin->Deactive();
    if (mGameRule) mGameRule->onClickGin();
}

void GameScene::onButtonBigGin() {
    if (mBtnBigGin) mBtnBigGin->Deactive();
    if (mGameRule) mGameRule->onClickBigGin();
}

void GameScene::onButtonBack() {
    OnTrellisBackKey();
}

void GameScene::OnTrellisBackKey() {
    if (MyTrellisManager* manager = MyTrellisManager::Instance()) manager->ShowPopup(EPopupID::DialogEsc);
}

// False lets the window close and true holds it back. When the dialog cannot be shown the result
// is false, so the player is not left with a window that will not close.
bool GameScene::onWindowClose() {
    // Only a match under way is worth a question; the close asked while the pause dialog shows goes through.
    if (!mGameRule) return false;
    MyTrellisManager* manager = MyTrellisManager::Instance();
    if (!manager) return false;
    for (MyTrellisPopup* popup : manager->OpenPopups())
        if (popup->ID() == EPopupID::DialogEsc) return false;
    return manager->ShowPopup(EPopupID::DialogEsc) != nullptr;
}

void GameScene::releaseWindowClose() {
    // Looks the world up through World::current() and not through Object(), so the destructor can
    // use it too. Without a world or a guard there is nothing to release.
    platform::World* world = platform::World::current();
    if (auto* guard = world ? world->findInstance<platform::WindowCloseGuard>() : nullptr)
        guard->release(this);
}

void GameScene::OnTrellisExit() {
    unbindButtons();
    mKeys.clearFocus();
    releaseWindowClose();
    // From here on a gate callback still pending for this entry finds its token expired and does
    // nothing.
    mEntryToken.reset();
    // A gate that never released left no controller: nothing to unsubscribe from or destroy.
    if (BaseGameRule* rule = mGameRule.get()) {
        // Unsubscribing comes before refresh, so button requests raised during the cleanup no
        // longer reach this scene. The rule is destroyed last, while the local pointer is still
        // valid.
        rule->OnRequestShowButtonGin.remove(mRuleTokens.gin);
        rule->OnRequestShowButtonKnock.remove(mRuleTokens.knock);
        rule->OnRequestShowButtonPass.remove(mRuleTokens.pass);
        rule->OnRequestShowButtonBigGin.remove(mRuleTokens.bigGin);
        rule->refresh(true);
        rule->world().destroy(rule);
    }
    // Cleared so that the next entry passes the check in initGamePlay and builds a new rule.
    mGameRule = nullptr;
    mRuleTokens = {};
    MyTrellisScene::OnTrellisExit();
}

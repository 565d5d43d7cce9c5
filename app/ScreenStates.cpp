#include "ScreenStates.h"

#include <functional>

#include "BaseGameRule.h"
#include "DialogChooseGameType.h"
#include "GalleryStates.h"
#include "GameScene.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/HouseAdCard.h"
#include "platform/ui/Key.h"
#include "profile/DesktopProfile.h"
#include "support/MyUtilities.h"

namespace {
// A minute of frames is far more than any of these states takes to come.
constexpr int kMostFrames = 3600;
constexpr double kDealtCardsSettle = 0.5;
constexpr double kMenuSettles = 0.6;

bool screenShown(ESceneID id) {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    MyTrellisScene* scene = manager ? manager->CurrentScene() : nullptr;
    return scene && scene->ID() == id && scene->State() == EBaseState::Update &&
           manager->NextScene() == scene;
}

bool popupShown(EPopupID id) {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    MyTrellisPopup* popup = manager ? manager->TopmostPopup() : nullptr;
    return popup && popup->ID() == id && popup->State() == EBaseState::Update;
}

const char* variantButton(GameType type) {
    switch (type) {
        case GameType::STRAIGHT_GIN:
            return "btnStraightGin";
        case GameType::BIG_GIN:
            return "btnBigGin";
        case GameType::OKLAHOMA:
            return "btnOklahoma";
        case GameType::KNOCK_GIN:
            break;
    }
    return "btnGinRummy";
}

bool reachMenuState(ScreenStateRun& run, std::string& error) {
    if (!reachMenu(run.driver, error)) return false;
    run.driver.advance(kMenuSettles);  // the fade-in ends
    return true;
}

bool reachLoading(ScreenStateRun& run, std::string& error) {
    bool shown = run.driver.runUntil([] { return screenShown(ESceneID::LoadingScene); }, kMostFrames);
    if (!shown) error = "the loading screen never came";
    // Half-way through the logo's turn.
    run.driver.advance(1.5);
    return shown;
}

// Runs frames until that popup is the topmost one and fully shown.
bool waitForPopup(ScreenStateRun& run, EPopupID id, const char* what, std::string& error) {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    bool shown = run.driver.runUntil(
        [&] {
            MyTrellisPopup* popup = manager ? manager->TopmostPopup() : nullptr;
            return popup && popup->ID() == id && popup->State() == EBaseState::Update;
        },
        kMostFrames);
    if (!shown) error = std::string(what) + " did not open";
    return shown;
}

bool reachPause(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    // The table's back button, as a player would press it.
    if (!run.driver.tap("GameScene/btnBack")) {
        error = "the table's back button could not be tapped";
        return false;
    }
    return waitForPopup(run, EPopupID::DialogEsc, "the pause dialog", error);
}

// A dialog the pause dialog opens, by its button, as a player reaches it during a match.
bool reachFromPause(ScreenStateRun& run, const char* button, EPopupID id, const char* what,
                    std::string& error) {
    if (!reachPause(run, error)) return false;
    MyTrellisPopup* pause = MyTrellisManager::FindInstance()->TopmostPopup();
    platform::GameObject* target = MyUtilities::FindObjectInAllLayers(pause->Object(), button);
    if (!target || !run.driver.tap(*target)) {
        error = std::string("the pause dialog's \"") + button + "\" could not be tapped";
        return false;
    }
    return waitForPopup(run, id, what, error);
}

bool reachSettings(ScreenStateRun& run, std::string& error) {
    return reachFromPause(run, "btnSetting", EPopupID::DialogSetting, "the settings dialog", error);
}

bool reachHelp(ScreenStateRun& run, std::string& error) {
    return reachFromPause(run, "btnTutorial", EPopupID::DialogHowToPlay, "the how-to-play dialog", error);
}

// A whole round or match takes minutes of game time; the policy plays the human's seat throughout.
constexpr int kMostPlayFrames = 60 * 60 * 60;

// The table's panel of that name, when it is on screen.
platform::GameObject* shownPanel(const char* name) {
    GameScene* screen = tableScreen();
    platform::GameObject* panel =
        screen && screen->Object() ? MyUtilities::FindObjectInAllLayers(screen->Object(), name) : nullptr;
    return panel && panel->activeInHierarchy() ? panel : nullptr;
}

}  // namespace

GameScene* tableScreen() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    return manager ? dynamic_cast<GameScene*>(manager->CurrentScene()) : nullptr;
}

BaseGameRule* tableRule() {
    GameScene* screen = tableScreen();
    return screen ? screen->mGameRule.get() : nullptr;
}

bool playUntil(ScreenStateRun& run, const std::function<bool()>& done, bool continueRounds) {
    for (int frame = 0; frame < kMostPlayFrames; ++frame) {
        if (done()) return true;
        run.policy.move();
        // An advertisement between rounds is closed by its close control once it shows, as a person would.
        // (Most frames show none: the look-up of an active ad is the cheap one.)
        if (run.world.findActive("HouseAd") && run.driver.isActive("HouseAd/btnClose") &&
            run.driver.canTap("HouseAd/btnClose"))
            run.driver.tap("HouseAd/btnClose");
        // The rating prompt asked for on the menu may come up over the table: this player declines it.
        if (MyTrellisPopup* popup = MyTrellisManager::FindInstance()->TopmostPopup();
            popup && popup->ID() == EPopupID::DialogRating && popup->State() == EBaseState::Update)
            if (platform::GameObject* no = MyUtilities::FindObjectInAllLayers(popup->Object(), "btnNo"))
                run.driver.tap(*no);
        if (continueRounds)
            if (platform::GameObject* round = shownPanel("pnlEndRound"))
                if (platform::GameObject* next = MyUtilities::FindObjectInAllLayers(round, "btnContinue");
                    next && run.driver.canTap(*next))
                    run.driver.tap(*next);
        run.driver.step();
    }
    return done();
}

namespace {
// Waits while a panel slides in, so the picture shows it in place.
constexpr double kPanelSettles = 1.5;

bool reachReckoning(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    if (!playUntil(
            run, [] { return shownPanel("pnlShowPoint") != nullptr; }, false)) {
        error = "the first round never ended";
        return false;
    }
    run.driver.advance(kPanelSettles);
    return true;
}

bool reachRound(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    if (!playUntil(
            run, [] { return shownPanel("pnlEndRound") != nullptr; }, false)) {
        error = "the first round's result never came";
        return false;
    }
    run.driver.advance(kPanelSettles);
    return true;
}

bool reachMatch(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    if (!playUntil(
            run, [] { return shownPanel("pnlWinLose") != nullptr; }, true)) {
        error = "the match never ended";
        return false;
    }
    run.driver.advance(kPanelSettles);
    return true;
}

// The table played by keys with the meld cues on: after the human's draw, O sorts the hand (its melds take
// their colours and cues), the arrows ring the fourth card and Shift+Right moves it one place on, as a
// player at a keyboard would.
bool reachKeys(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    auto human = [] {
        GameScene* screen = tableScreen();
        return screen ? screen->mPlayer.get() : nullptr;
    };
    if (!playUntil(
            run, [&] { return human() && human()->CanRemoveCard; }, false)) {
        error = "the human's turn never came";
        return false;
    }
    run.driver.advance(kDealtCardsSettle);  // the drawn card lands in the hand
    if (DesktopProfile* desktop = DesktopProfile::Instance()) desktop->MeldCues(true);
    run.driver.pressKey(platform::Key::O);
    run.driver.advance(kDealtCardsSettle);
    for (int press = 0; press < 4; ++press)
        run.driver.pressKey(platform::Key::Right);
    run.driver.pressKey(platform::Key::Right, platform::Modifiers::withShift());
    run.driver.advance(kDealtCardsSettle);
    GameScene* screen = tableScreen();
    if (!screen || !screen->mKeys.Focused()) error = "no card of the hand took the focus";
    return error.empty();
}

// The menu's own pictures: each is reached from the main menu by the tap a player makes there.
constexpr double kMenuPanelSettles = 0.8;

// Taps that control on the shown menu, then lets what it opens come in.
bool tapOnMenu(ScreenStateRun& run, const char* path, const char* what, std::string& error) {
    if (!reachMenuState(run, error)) return false;
    if (!run.driver.tap(path)) {
        error = std::string("the menu's ") + what + " could not be tapped";
        return false;
    }
    return true;
}

bool reachSetup(ScreenStateRun& run, std::string& error) {
    if (!tapOnMenu(run, "MenuScene/btnPlay", "Play button", error)) return false;
    if (!waitForPopup(run, EPopupID::DialogChooseGameType, "the game setup dialog", error)) return false;
    // The player raises the stake from the lowest to 300 (the slider counts tens).
    if (!run.driver.setSlider("DialogChooseGameType/Container/sliderBetCoin", 30)) {
        error = "the stake slider could not be dragged";
        return false;
    }
    run.driver.advance(kMenuPanelSettles);
    return true;
}

bool reachShop(ScreenStateRun& run, std::string& error) {
    if (!tapOnMenu(run, "MenuScene/btnShop", "shop button", error)) return false;
    run.driver.advance(kMenuPanelSettles);
    if (!run.driver.isActive("MenuScene/pnlShop")) error = "the item shop did not open";
    return error.empty();
}

bool reachProfile(ScreenStateRun& run, std::string& error) {
    if (!tapOnMenu(run, "MenuScene/imgPlayerAvatar", "avatar", error)) return false;
    run.driver.advance(kMenuPanelSettles);
    if (!run.driver.isActive("MenuScene/pnlOption")) error = "the avatar and name panel did not open";
    return error.empty();
}

bool reachStats(ScreenStateRun& run, std::string& error) {
    if (!tapOnMenu(run, "MenuScene/pnlPlayerInfo", "player's name", error)) return false;
    run.driver.advance(kMenuPanelSettles);  // the statistics slide in over half a second
    return true;
}

bool reachBonus(ScreenStateRun& run, std::string& error) {
    if (!tapOnMenu(run, "MenuScene/pnlNotice", "gift box", error)) return false;
    // Half-way: the gold lands 1.2 seconds after the tap.
    run.driver.advance(0.6);
    if (!run.driver.isActive("MenuScene/pnlGoldBonus")) error = "no gold flew in";
    return error.empty();
}

// One entry a state.
const std::vector<ScreenState> kStates = {
    {"loading", "the loading screen, its logo turning", &reachLoading, false},
    {"menu", "the main menu, the bonus ready", &reachMenuState, false},
    {"game", "the card table in the middle of a round, after the deal", &reachTableAfterDeal, true},
    {"keys", "the card table played by keys: the hand sorted with meld cues, a card ringed by the focus",
     &reachKeys, false},
    {"pause", "the pause dialog over the table", &reachPause, false},
    {"reckoning", "the points display at the end of the first round", &reachReckoning, false},
    {"round", "the first round's result with the match's history", &reachRound, false},
    {"match", "the match result, after playing the whole match", &reachMatch, false},
    {"settings", "the settings dialog, opened from the pause dialog", &reachSettings, false},
    {"help", "the how-to-play dialog, opened from the pause dialog", &reachHelp, false},
    {"setup", "the game setup dialog over the menu, the stake raised", &reachSetup, false},
    {"shop", "the item shop: backgrounds, card backs and card faces", &reachShop, false},
    {"profile", "the avatar and name panel, opened by the menu's avatar", &reachProfile, false},
    {"stats", "the statistics panel, slid in from the player's name", &reachStats, false},
    {"bonus", "the bonus gold flying into the balance after the gift box is tapped", &reachBonus, false},
    // Test screens, not game states: galleries placed over the booted game, and its overlays raised.
    {"widgets", "a gallery of the drawn widgets, masks, touch zones, drop slots and a long list",
     &reachWidgetGallery, false},
    {"overlays", "the card table with a toast, the running text and the loading tips", &reachOverlays, false},
    {"support", "a gallery of translated texts, paths, the word filter and a following camera",
     &reachSupportGallery, false},
};
}  // namespace

bool reachMenu(platform::headless::Driver& driver, std::string& error) {
    bool shown = driver.runUntil([] { return screenShown(ESceneID::MenuScene); }, kMostFrames);
    if (!shown) error = "the main menu never came";
    return shown;
}

bool playFromMenu(platform::headless::Driver& driver, GameType type, std::string& error, int stake) {
    if (!reachMenu(driver, error)) return false;
    if (!driver.tap("MenuScene/btnPlay")) {
        error = "the menu's Play button could not be tapped";
        return false;
    }
    if (!driver.runUntil([] { return popupShown(EPopupID::DialogChooseGameType); }, kMostFrames)) {
        error = "the game setup dialog did not open";
        return false;
    }
    // The slider counts in tens of gold; the dialog shows the stake it stands for.
    const std::string dialog = "DialogChooseGameType/Container/";
    if (stake > 0) {
        driver.setSlider(dialog + "sliderBetCoin", static_cast<float>(stake / 10));
        auto* shown = MyTrellisManager::FindInstance()->TopmostPopup();
        auto* setup = dynamic_cast<DialogChooseGameType*>(shown);
        if (!setup || setup->CoinBet() != stake) {
            error = "the setup's slider does not reach a stake of " + std::to_string(stake);
            return false;
        }
    }
    if (!driver.tap(dialog + variantButton(type))) {
        error = "the variant's button could not be tapped";
        return false;
    }
    return true;
}

bool reachTableAfterDeal(ScreenStateRun& run, std::string& error) {
    if (!screenShown(ESceneID::GameScene) && !playFromMenu(run.driver, GameType::KNOCK_GIN, error))
        return false;
    auto isDealt = [] {
        GameScene* screen = tableScreen();
        BaseGameRule* rule = screen ? screen->mGameRule.get() : nullptr;
        return screen && screen->State() == EBaseState::Update && rule && !rule->IsDealing() &&
               rule->mListCardOnBoard.size() == 31;
    };
    bool dealt = false;
    for (int frame = 0; frame < kMostFrames && !(dealt = isDealt()); ++frame) {
        // An interstitial due at the table's entry is closed as a player closes it, once it lets them.
        platform::GameObject* ad = run.world.findActive("HouseAd");
        auto* card = ad ? ad->getComponent<platform::HouseAdCard>() : nullptr;
        if (card && card->canClose())
            run.driver.tap("CanvasHouseAd/HouseAd/btnClose");
        else
            run.driver.step();
    }
    if (!dealt) {
        error = "the card table never dealt a round";
        return false;
    }
    // The last cards dealt are still on their way into the hands.
    run.driver.advance(kDealtCardsSettle);
    return true;
}

const std::vector<ScreenState>& screenStates() {
    return kStates;
}

const ScreenState* findScreenState(const std::string& name) {
    for (const ScreenState& state : kStates)
        if (name == state.name) return &state;
    return nullptr;
}

std::string screenStateNames() {
    std::string names;
    for (const ScreenState& state : kStates)
        names += (names.empty() ? "" : ", ") + std::string(state.name);
    return names;
}

#include "ScreenStates.h"

#include "BaseGameRule.h"
#include "GameScene.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/services/HouseAdCard.h"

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

GameScene* tableScreen() {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    return manager ? dynamic_cast<GameScene*>(manager->CurrentScene()) : nullptr;
}

bool reachPause(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    // The table's back button, as a player would press it.
    if (!run.driver.tap("GameScene/btnBack")) {
        error = "the table's back button could not be tapped";
        return false;
    }
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    bool shown = run.driver.runUntil(
        [&] {
            MyTrellisPopup* popup = manager ? manager->TopmostPopup() : nullptr;
            return popup && popup->ID() == EPopupID::DialogEsc && popup->State() == EBaseState::Update;
        },
        kMostFrames);
    if (!shown) error = "the pause dialog did not open";
    return shown;
}

// One entry a state; the names still to come (reckoning, round, match, settings, help) join as their
// panels and dialogs arrive.
const std::vector<ScreenState> kStates = {
    {"loading", "the loading screen, its logo turning", &reachLoading, false},
    {"menu", "the main menu, the bonus ready", &reachMenuState, false},
    {"game", "the card table in the middle of a round, after the deal", &reachTableAfterDeal, true},
    {"pause", "the pause dialog over the table", &reachPause, false},
};
}  // namespace

bool reachMenu(platform::headless::Driver& driver, std::string& error) {
    bool shown = driver.runUntil([] { return screenShown(ESceneID::MenuScene); }, kMostFrames);
    if (!shown) error = "the main menu never came";
    return shown;
}

bool playFromMenu(platform::headless::Driver& driver, GameType type, std::string& error) {
    if (!reachMenu(driver, error)) return false;
    if (!driver.tap("MenuScene/btnPlay")) {
        error = "the menu's Play button could not be tapped";
        return false;
    }
    if (!driver.runUntil([] { return popupShown(EPopupID::DialogChooseGameType); }, kMostFrames)) {
        error = "the game setup dialog did not open";
        return false;
    }
    if (!driver.tap(std::string("DialogChooseGameType/Container/") + variantButton(type))) {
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

#include "ScreenStates.h"

#include "BaseGameRule.h"
#include "GameScene.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"

namespace {
// A minute of frames is far more than any of these states takes to come.
constexpr int kMostFrames = 3600;
constexpr double kDealtCardsSettle = 0.5;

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
    {"game", "the card table in the middle of a round, after the deal", &reachTableAfterDeal, true},
    {"pause", "the pause dialog over the table", &reachPause, false},
};
}  // namespace

bool reachTableAfterDeal(ScreenStateRun& run, std::string& error) {
    bool dealt = run.driver.runUntil(
        [&] {
            GameScene* screen = tableScreen();
            BaseGameRule* rule = screen ? screen->mGameRule.get() : nullptr;
            return screen && screen->State() == EBaseState::Update && rule && !rule->IsDealing() &&
                   rule->mListCardOnBoard.size() == 31;
        },
        kMostFrames);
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

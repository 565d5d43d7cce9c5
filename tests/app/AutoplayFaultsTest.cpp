// The autoplay's invariant checks catch the faults they are there for: each is made to happen on the real
// game (a card moved where the rules never put it, the overlay under the wrong popup, a handler left
// subscribed), and the check must name the rule.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AutoplayChecks.h"
#include "BaseGameRule.h"
#include "BasePlayer.h"
#include "Boot.h"
#include "GameBoot.h"
#include "GameScene.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/headless/Driver.h"
#include "profile/PlayerInfo.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Boots the real game into a scratch data folder for each test and drives it without a window. The
// policy works through the driver and the driver through the world, which fixes the order in which
// they are made and released.
struct AutoplayFaults : ::testing::Test {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ginrummy-faults-" + std::to_string(::getpid()));
    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    std::unique_ptr<HumanPolicy> policy;
    std::string error;

    void SetUp() override {
        std::filesystem::remove_all(data);
        BootResult booted = bootGame(gameBootOptions(data));
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(booted.world, nullptr) << booted.error;
        world = std::move(booted.world);
        driver = std::make_unique<platform::headless::Driver>(*world, kFrame);
        policy = std::make_unique<HumanPolicy>(*driver);
    }
    void TearDown() override {
        // The world is null when the boot failed. The quit is sent while the driver and the policy
        // still exist; after that they go in reverse order of creation, so neither outlives what
        // it refers to.
        if (world) world->sendApplicationQuit();
        policy.reset();
        driver.reset();
        world.reset();
        std::filesystem::remove_all(data);
    }
    PlayerInfo& profile() const { return *PlayerInfo::Instance(); }
    // Dereferences the manager without a check, so it is usable only once the game has booted.
    MyTrellisManager& manager() const { return *MyTrellisManager::FindInstance(); }
    // Null on any screen other than the game table, and also when there is no current screen,
    // since dynamic_cast passes a null pointer through.
    BaseGameRule* rule() const {
        auto* screen = dynamic_cast<GameScene*>(manager().CurrentScene());
        return screen ? screen->mGameRule.get() : nullptr;
    }
};
}  // namespace

TEST_F(AutoplayFaults, ACardInTwoPlacesOrInNoneIsNamed) {
    ScreenStateRun run{*world, *driver, *policy};
    ASSERT_TRUE(reachTableAfterDeal(run, error)) << error;
    BaseGameRule* table = rule();
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->mListCardOnBoard.empty());
    // Shared by the second case's two lambdas through capture by reference: the first stores the
    // card it removes, the second puts that same card back.
    Card* taken = nullptr;
    // Each fault comes with its repair, because both cases work on the same dealt table.
    struct Case {
        const char* what;
        std::function<void(BaseGameRule&)> spoil, mend;
        const char* named;
    };
    // Both faults touch only the back of the stock, so undoing them restores the cards and their
    // order exactly.
    const Case cases[] = {
        {"a hand's card also in the stock",
         [](BaseGameRule& r) { r.mListCardOnBoard.push_back(r.mPlayer1->ListCard().front()); },
         [](BaseGameRule& r) { r.mListCardOnBoard.pop_back(); }, "a card in two places: "},
        {"the stock's top card gone",
         [&](BaseGameRule& r) {
             taken = r.mListCardOnBoard.back();
             r.mListCardOnBoard.pop_back();
         },
         [&](BaseGameRule& r) { r.mListCardOnBoard.push_back(taken); }, "a card in no place: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoplayChecks checks(profile());
        checks.checkFrame(table);
        // Confirms that the table is sound before it is spoiled, which also proves that the
        // previous case was mended.
        ASSERT_EQ(checks.broken(), "");
        c.spoil(*table);
        // No frame is run between the fault and its repair, so the game itself never plays on with
        // a wrong table.
        checks.checkFrame(table);
        EXPECT_NE(checks.broken().find(c.named), std::string::npos) << checks.broken();
        c.mend(*table);
    }
}

TEST_F(AutoplayFaults, TheOverlayUnderAPopupThatIsNotTheTopmostIsNamed) {
    ASSERT_TRUE(reachMenu(*driver, error)) << error;
    // The order of the two calls decides which popup is on top: the one shown later.
    MyTrellisPopup* lower = manager().ShowPopup(EPopupID::DialogSetting);
    MyTrellisPopup* upper = manager().ShowPopup(EPopupID::DialogHowToPlay);
    ASSERT_TRUE(lower && upper);
    // A second of frames lets both popups settle before the state is judged.
    driver->advance(1.0);
    ASSERT_EQ(manager().TopmostPopup(), upper);
    AutoplayChecks checks(profile());
    // No table exists in the menu, so null is passed for the rule and the popups are still
    // checked.
    checks.checkFrame(nullptr);
    ASSERT_EQ(checks.broken(), "") << "the overlay dims the screen for the topmost popup";
    // The overlay slips under the lower popup, as a show that forgot to move it would leave it.
    platform::GameObject* overlay = driver->find("CanvasOnTop/Popups/PopupOverlay");
    ASSERT_NE(overlay, nullptr);
    overlay->setSiblingIndex(lower->Object()->siblingIndex());
    // Makes sure the move had the intended effect. Without it, a change in how the overlay's owner
    // is found could make the check below fail for a reason that has nothing to do with the check.
    ASSERT_EQ(manager().PopupOverlayOwner(), lower);
    checks.checkFrame(nullptr);
    EXPECT_NE(checks.broken().find("the popup overlay belongs to a popup that is not the topmost open one"),
              std::string::npos)
        << checks.broken();
}

TEST_F(AutoplayFaults, AHandlerLeftSubscribedAfterAScreenIsNamed) {
    ASSERT_TRUE(reachMenu(*driver, error)) << error;
    AutoplayChecks checks(profile());
    checks.checkCallbacks("the first visit");
    // Added between the two visits, so the second finds one handler more on this event than the
    // first. The token is kept because it is the only means here of removing the handler.
    platform::SubscriptionToken left = profile().OnChangeCoin.add([](int) {});
    checks.checkCallbacks("the game screen");
    EXPECT_NE(
        checks.broken().find("a callback left subscribed after the game screen: the profile's OnChangeCoin"),
        std::string::npos)
        << checks.broken();
    // The expectation above is not fatal, so the handler is taken off even when it fails.
    profile().OnChangeCoin.remove(left);
}

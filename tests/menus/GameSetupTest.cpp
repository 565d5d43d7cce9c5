// The game setup as a player meets it over the main menu: the stake slider in tens of gold, capped by
// the balance, the four variant buttons that store the setup and open the game screen, and the room
// buttons, open only up to the player's level.
#include <string>
#include <vector>

#include "DialogChooseGameType.h"
#include "MenusFixture.h"
#include "profile/GoldHelper.h"

namespace {

// Starts its tests on the menu scene, with the room limits and balance left for the test to
// choose.
class GameSetupTest : public MenusTest {
  protected:
    // The base set-up has to come first, since show() needs the manager it builds. A fatal failure
    // here keeps the test body from running.
    void SetUp() override {
        MenusTest::SetUp();
        ASSERT_TRUE(show(ESceneID::MenuScene));
    }
    // Opens the setup as the menu's play button does, with the room limits already chosen.
    DialogChooseGameType* openSetup(int minBet, int maxBet) {
        // The limits go into the profile before the popup is shown, because the dialog takes its
        // slider range and opening stake from them.
        profile().CurrentMinBet = minBet;
        profile().CurrentMaxBet = maxBet;
        auto* dialog =
            dynamic_cast<DialogChooseGameType*>(manager()->ShowPopup(EPopupID::DialogChooseGameType));
        // Expectations rather than assertions, because a fatal assertion cannot be used in a
        // function that returns a value. Callers therefore check the result for null themselves.
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(runUntilPopupsSettle());
        return dialog;
    }
};

}  // namespace

// Both slider ends are gold divided by ten with the remainder dropped: a lowest stake of 505 gives
// 50, and a balance of 2345 under a room limit of 5000 gives 234.
TEST_F(GameSetupTest, TheSliderCountsInTensFromTheRoomsLowestStakeToTheLowerOfItsHighestAndTheBalance) {
    struct Case {
        const char* what;
        int coin, minBet, maxBet;
        // Slider positions, not gold: position 50 stands for a stake of 500.
        float sliderMin, sliderMax;
        std::string shownAtOpen;
        float movedTo;  // then the slider is dragged here (clamped to its range)
        std::string shownAfter;
    };
    // The popup's widgets are reused, so the first showing is the one whose slider starts at its minimum.
    const std::vector<Case> cases = {
        {"a lowest stake off the tens is kept until the slider moves", 3000, 505, 5000, 50, 300, "505", 61,
         "610"},
        {"the balance caps the highest stake offered", 2345, 500, 5000, 50, 234, "500", 300, "2340"},
        {"a rich player gets the room's whole range", 100000, 500, 5000, 50, 500, "500", 120, "1200"},
        {"the slider never goes below the room's lowest stake", 3000, 500, 5000, 50, 300, "500", 10, "500"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The balance is set before opening because the slider's upper end is worked out from it.
        setCoin(test.coin);
        DialogChooseGameType* dialog = openSetup(test.minBet, test.maxBet);
        ASSERT_NE(dialog, nullptr);
        auto* slider = driver->widgetOf<platform::Slider>("DialogChooseGameType/Container/sliderBetCoin");
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->minValue(), test.sliderMin);
        EXPECT_EQ(slider->maxValue(), test.sliderMax);
        EXPECT_EQ(driver->textOf("txtCoinBet"), test.shownAtOpen);
        // The stake starts as the exact room minimum, not the slider position times ten; with 505
        // the slider stands at 50, yet the stake is 505.
        EXPECT_EQ(dialog->CoinBet(), test.minBet);

        // A position out of range is clamped first: 300 against a maximum of 234 gives 2340, and
        // 10 against a minimum of 50 gives 500.
        driver->setSlider("sliderBetCoin", test.movedTo);
        EXPECT_EQ(driver->textOf("txtCoinBet"), test.shownAfter);
        // The label and the stake the dialog would store must agree after the drag.
        EXPECT_EQ(std::to_string(dialog->CoinBet()), test.shownAfter);
        // The popup has to be fully gone before the next case, so that the next opening works out
        // a new range.
        ASSERT_TRUE(driver->tap("DialogChooseGameType/Container/btnClose"));
        ASSERT_TRUE(runUntilNoPopup());
    }
}

// One pass per variant: open the setup, drag the slider, tap the button, then look at the profile
// and the scene change.
TEST_F(GameSetupTest, EachVariantButtonStoresItsVariantAndTheStakeThenOpensTheGameScreen) {
    struct Case {
        const char* button;
        GameType stored;
        float stake;  // slider position
    };
    const std::vector<Case> cases = {
        {"btnGinRummy", GameType::KNOCK_GIN, 70},
        {"btnStraightGin", GameType::STRAIGHT_GIN, 55},
        {"btnOklahoma", GameType::OKLAHOMA, 100},
        {"btnBigGin", GameType::BIG_GIN, 80},
    };
    setCoin(5000);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.button);
        // The previous pass ended on the game screen, so the menu is brought back first.
        ASSERT_TRUE(show(ESceneID::MenuScene));
        // Another variant stored last time, so a button that stores nothing is caught.
        profile().PlayerInPlayGameType =
            test.stored == GameType::BIG_GIN ? GameType::KNOCK_GIN : GameType::BIG_GIN;
        // No case stakes 0, so the stake compared below must have been written by this tap.
        profile().PlayerInGameCoinBet = 0;
        ASSERT_NE(openSetup(500, 5000), nullptr);
        // With 5000 gold and limits of 500 to 5000 the range is 50 to 500, so none of the
        // positions used here is clamped.
        ASSERT_TRUE(driver->setSlider("sliderBetCoin", test.stake));
        ASSERT_TRUE(driver->tap(test.button));
        EXPECT_EQ(profile().PlayerInPlayGameType, test.stored);
        // Position 55 must be stored as 550 gold.
        EXPECT_EQ(profile().PlayerInGameCoinBet, static_cast<int>(test.stake) * 10);
        // Read straight after the tap, before the scene change has been run: the button itself
        // must have asked for the game screen.
        ASSERT_NE(manager()->NextScene(), nullptr);
        EXPECT_EQ(manager()->NextScene()->ID(), ESceneID::GameScene);
        EXPECT_TRUE(runUntilCurrent(ESceneID::GameScene));
        // The setup must not stay open over the game screen.
        EXPECT_TRUE(runUntilNoPopup());
    }
}

TEST_F(GameSetupTest, CloseAndTheBackKeyOnlyHideTheSetup) {
    setCoin(5000);
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        // Zero lies below the lowest stake of 500, so a stake stored on closing would show.
        profile().PlayerInGameCoinBet = 0;
        ASSERT_NE(openSetup(500, 5000), nullptr);
        if (byBackKey)
            driver->pressBack();
        else
            ASSERT_TRUE(driver->tap("DialogChooseGameType/Container/btnClose"));
        EXPECT_TRUE(runUntilNoPopup());
        EXPECT_EQ(manager()->CurrentScene()->ID(), ESceneID::MenuScene);
        // With no scene change asked for, the next scene is still the menu.
        EXPECT_EQ(manager()->NextScene()->ID(), ESceneID::MenuScene);
        EXPECT_EQ(profile().PlayerInGameCoinBet, 0);
    }
}

TEST_F(GameSetupTest, AStakeAboveTheBalanceOpensTheNoticeAndShownAgainTheSetupListensOnce) {
    setCoin(5000);
    // Opened and closed twice first: listeners bound by earlier showings must be gone.
    for (int time = 0; time < 2; ++time) {
        ASSERT_NE(openSetup(500, 5000), nullptr);
        ASSERT_TRUE(driver->tap("DialogChooseGameType/Container/btnClose"));
        ASSERT_TRUE(runUntilNoPopup());
    }
    // The third showing. Listeners that piled up would now number three for a widget instead of
    // one.
    DialogChooseGameType* dialog = openSetup(500, 5000);
    ASSERT_NE(dialog, nullptr);
    for (const char* button : {"btnClose", "btnGinRummy", "btnStraightGin", "btnOklahoma", "btnBigGin"})
        EXPECT_EQ(driver->widgetOf<MyTrellisButton>(button)->OnEventPointerClick().size(), 1u) << button;
    EXPECT_EQ(driver->widgetOf<platform::Slider>("sliderBetCoin")->onValueChanged.size(), 1u);
    // The balance falls while the setup is open (gold spent elsewhere); the slider still reaches 5000.
    profile().minusCoin(4000);
    // Position 200 is a stake of 2000, while the balance is down to 1000. The range was fixed at
    // opening, so the slider still allows it and the notice has to answer.
    ASSERT_TRUE(driver->setSlider("sliderBetCoin", 200));
    ASSERT_NE(topmost(), nullptr);
    EXPECT_EQ(topmost()->ID(), EPopupID::DialogCantPlay);
    // The notice lies over the setup, which stays open beneath it.
    EXPECT_EQ(manager()->OpenPopups().size(), 2u);
    // The label keeps the stake that was too high; it is not pulled back to the balance.
    EXPECT_EQ(driver->textOf("txtCoinBet"), "2000");
}

namespace {

// Adds the room panel to the menu start it inherits. Tests set the level before or after
// openPanel(), depending on which refresh they are after.
class RoomLevelTest : public GameSetupTest {
  protected:
    // The room panel as the menu holds it, shown.
    void openPanel() {
        platform::GameObject* menu = manager()->CurrentScene()->Object();
        ASSERT_NE(world->instantiate("Prefabs/Trellis/Parts/PanelRoomLevel", menu), nullptr);
        // One step lets the panel's components run before a test reads or taps them.
        driver->step();
    }
};

}  // namespace

TEST_F(RoomLevelTest, RoomsAboveThePlayersLevelShowTheirLockedLookAndTakeNoClick) {
    reachLevel(3);
    // Enough gold that the level alone decides which rooms open.
    setCoin(1000000);
    openPanel();
    struct Room {
        const char* name;
        int level;
        const char* shownLevel;
    };
    // Rooms on both sides of the limit: 1 and 3 are open at level 3, 6 and 12 are locked.
    for (const Room& room : std::vector<Room>{
             {"btnRoom1", 1, "01"}, {"btnRoom3", 3, "03"}, {"btnRoom6", 6, "06"}, {"btnRoom12", 12, "12"}}) {
        SCOPED_TRACE(room.name);
        const std::string path = std::string("pnlLevel/Panel/") + room.name;
        const bool open = room.level <= 3;  // a room at exactly the player's level is open
        EXPECT_EQ(driver->isActive(path + "/goEnable"), open);
        EXPECT_EQ(driver->isActive(path + "/goDisable"), !open);
        EXPECT_EQ(driver->textOf(path + "/txtLevel"), room.shownLevel);
        EXPECT_EQ(driver->widgetOf<platform::Text>(path + "/txtLevel")->font, "Font/ARLRDBD");
        // Checked for locked rooms too: the stakes are filled in even where the enabled look is
        // hidden.
        EXPECT_EQ(driver->textOf(path + "/goEnable/txtMinBet"),
                  "Min: " + GoldHelper::parseLargeGold(profile().getMinBet(room.level)));
        EXPECT_EQ(driver->textOf(path + "/goEnable/txtMaxBet"),
                  "Max: " + GoldHelper::parseLargeGold(profile().getMaxbet(room.level)));
        if (open) {
            ASSERT_TRUE(driver->tap(path + "/goEnable"));
            // The tap hands the room's limits to the profile, which is where the setup dialog
            // finds them.
            EXPECT_EQ(profile().CurrentMinBet, profile().getMinBet(room.level));
            EXPECT_EQ(profile().CurrentMaxBet, profile().getMaxbet(room.level));
            ASSERT_NE(topmost(), nullptr);
            EXPECT_EQ(topmost()->ID(), EPopupID::DialogChooseGameType);
            // The setup would cover the panel, so it is cleared away before the next room is
            // tapped.
            manager()->HideAllPopups();
            ASSERT_TRUE(runUntilNoPopup());
        } else {
            // The result of the tap is ignored, since the driver may report that nothing took it.
            // What counts is that no popup is open two steps later.
            driver->tap(path + "/goDisable");
            driver->step(2);
            EXPECT_TRUE(manager()->OpenPopups().empty());
        }
    }
}

TEST_F(RoomLevelTest, ALevelGainedWhileThePanelIsHiddenOpensTheNextRoom) {
    reachLevel(3);
    openPanel();
    ASSERT_TRUE(driver->tap("pnlLevel/btnClose"));
    // The panel is switched off, not destroyed, so the same object can be shown again below.
    EXPECT_FALSE(driver->isActive("pnlLevel"));
    reachLevel(6);
    // Showing the panel again must read the level afresh; looks worked out once at creation would
    // still lock room 6.
    driver->find("pnlLevel")->setActive(true);
    driver->step();
    EXPECT_TRUE(driver->isActive("pnlLevel/Panel/btnRoom6/goEnable"));
    EXPECT_FALSE(driver->isActive("pnlLevel/Panel/btnRoom6/goDisable"));
    // Level 6 opens room 6 but not room 12, so the refresh does not simply open everything.
    EXPECT_FALSE(driver->isActive("pnlLevel/Panel/btnRoom12/goEnable"));
}

TEST_F(RoomLevelTest, ARoomWhoseLowestStakeIsAboveTheBalanceOpensTheNotice) {
    reachLevel(3);
    openPanel();
    // One gold short of the room's lowest stake, and set after the panel is up, so the balance has
    // to be read at the tap.
    setCoin(profile().getMinBet(3) - 1);
    ASSERT_TRUE(driver->tap("pnlLevel/Panel/btnRoom3/goEnable"));
    ASSERT_NE(topmost(), nullptr);
    EXPECT_EQ(topmost()->ID(), EPopupID::DialogCantPlay);
    // The text is read once the notice has finished opening.
    ASSERT_TRUE(runUntilPopupsSettle());
    EXPECT_EQ(driver->textOf("Body"), "You dont't have enough gold to bet!");
}

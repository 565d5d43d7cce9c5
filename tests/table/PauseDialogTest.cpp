// The pause dialog over the table: opened by the back button, the back key and the window's close
// button during a match; leaving through it abandons the match. And the resume notice of CheckState.
#include "CheckState.h"
#include "TableScreen.h"
#include "platform/WindowCloseGuard.h"

namespace {

using PauseDialog = TableScreen;

// The back button and the back key open it; its close button and the back key close it; the game goes
// on behind it.
TEST_F(PauseDialog, OpensFromTheBackButtonAndTheBackKeyAndClosesAgain) {
    ASSERT_TRUE(driver->tap("GameScene/btnBack"));
    ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); }));
    EXPECT_FALSE(driver->canTap("GameScene/btnBack"));  // dimmed behind the dialog
    const double before = world->time().time;
    ASSERT_TRUE(driver->tap("DialogEsc/Frame/btnClose"));
    ASSERT_TRUE(driver->runUntil([&] { return manager->OpenPopups().empty(); }));

    driver->pressBack();
    ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); }));
    driver->pressBack();
    ASSERT_TRUE(driver->runUntil([&] { return manager->OpenPopups().empty(); }));
    EXPECT_GT(world->time().time, before);
    EXPECT_NE(rule(), nullptr);
    EXPECT_EQ(rule()->mListCardAll.size(), 52u);
}

// Back to the menu and into a new match: the stake stays taken, the match counts as
// played, nothing is won, and the next match takes its own stake.
TEST_F(PauseDialog, LeavingAbandonsTheMatchAndItsStake) {
    ASSERT_EQ(profile().Coin(), 900);  // 1000 less the lowest room's stake of 100
    ASSERT_EQ(profile().TotalGame(), 1);
    ASSERT_TRUE(leaveThroughThePauseDialog());
    EXPECT_EQ(profile().Coin(), 900);  // no refund on the way out
    ASSERT_TRUE(waitForDeal());
    EXPECT_EQ(profile().Coin(), 800);
    EXPECT_EQ(profile().TotalGame(), 2);
    EXPECT_EQ(profile().GameWin(), 0);
    EXPECT_EQ(rule()->mPlayer1->CurrentPoint, 0);
    EXPECT_EQ(rule()->mPlayer2->CurrentPoint, 0);
}

// The window's close button asks first while a match is under way; the close asked with the pause
// dialog open goes through, and so does one with no match on the table.
TEST_F(PauseDialog, TheWindowsCloseOpensItFirstDuringAMatch) {
    auto& guard = world->instance<platform::WindowCloseGuard>();
    EXPECT_FALSE(guard.mayClose());
    ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); }));
    EXPECT_TRUE(guard.mayClose());

    ASSERT_TRUE(driver->tap("DialogEsc/Frame/btnClose"));
    ASSERT_TRUE(driver->runUntil([&] { return manager->OpenPopups().empty(); }));
    EXPECT_FALSE(guard.mayClose());  // asked again after the dialog was closed

    // Leaving the table lets go of the guard; the next table holds it again.
    ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); }));
    ASSERT_TRUE(driver->tap("DialogEsc/Frame/btnBack"));
    ASSERT_TRUE(driver->runUntil([&] { return !tableShown(); }));
    EXPECT_TRUE(guard.mayClose());
    ASSERT_TRUE(playAgain());
    ASSERT_TRUE(waitForDeal());
    EXPECT_TRUE(guard.isHeld());
}

// The app's return from the background is told once; going into it is not.
TEST_F(PauseDialog, CheckStateTellsOnlyTheReturnFromTheBackground) {
    auto* check = screen()->Object()->addComponent<CheckState>();
    int resumed = 0;
    check->OnResume = [&] { ++resumed; };
    world->sendApplicationPause(true);
    EXPECT_EQ(resumed, 0);
    world->sendApplicationPause(false);
    EXPECT_EQ(resumed, 1);
    check->OnResume = nullptr;
    world->sendApplicationPause(false);  // nobody listening: nothing happens
    EXPECT_EQ(resumed, 1);
}

}  // namespace

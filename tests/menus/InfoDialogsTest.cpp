// The notice, the exit question and the how-to-play pages, as a player meets them.
#include <set>

#include "DialogExit.h"
#include "DialogHowToPlay.h"
#include "DialogNotice.h"
#include "DialogsFixture.h"
#include "MyTrellisClassRegistry.h"
#include "platform/World.h"
#include "platform/ui/Key.h"

namespace {
// Two different texts, so that one left from an earlier showing can be told from one just set.
constexpr const char* kNoGold = "You dont't have enough gold to bet!";
constexpr const char* kNoVideo = "No video to watch. \n Please go back later.";
}  // namespace

TEST_F(DialogsTest, ANoticeKeepsItsTextUntilTheNextSetText) {
    auto* notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    // Read before the first setText, so this is the text that comes with the layout.
    const std::optional<std::string> layoutText = driver->textOf("DialogCantPlay/Container/Body");
    ASSERT_TRUE(layoutText && !layoutText->empty());  // a notice opened without a text says something
    notice->setText(kNoGold);
    // Thirty steps give the opening and later updates a chance to overwrite the text; none may.
    driver->step(30);
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), kNoGold);
    ASSERT_TRUE(driver->tap("DialogCantPlay/Container/ButtonClose"));
    ASSERT_TRUE(closed("DialogCantPlay"));
    // The same widgets next time: the last text is still there until the caller sets another.
    notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    // A caller that opens the notice without setting a text therefore shows the previous caller's
    // message.
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), kNoGold);
    notice->setText(kNoVideo);
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), kNoVideo);
}

// The callback records the popup's state as it runs, which shows whether hiding had already begun.
TEST_F(DialogsTest, ANoticeRunsItsCloseCallbackAfterHidingOrBeforeTheBackStep) {
    std::vector<std::string> seen;
    auto* notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    // Captures by reference: the pointer is read when the callback runs, so both locals must
    // outlive the showing.
    notice->OnClose = [&] {
        seen.push_back(std::string("close, state ") + EBaseStateName(notice->State()).data());
    };
    ASSERT_TRUE(driver->tap("DialogCantPlay/Container/ButtonClose"));
    // Exit means the button started hiding first and called back afterwards, all within the tap.
    EXPECT_EQ(seen, std::vector<std::string>{"close, state Exit"});
    ASSERT_TRUE(closed("DialogCantPlay"));

    seen.clear();
    notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    // The callback is set again for the new showing, as each showing needs its own.
    notice->OnClose = [&] {
        seen.push_back(std::string("back, state ") + EBaseStateName(notice->State()).data());
    };
    driver->pressBack();
    // Update means the back key ran the callback while the notice was still fully open, and hid it
    // afterwards.
    EXPECT_EQ(seen, std::vector<std::string>{"back, state Update"});
    ASSERT_TRUE(closed("DialogCantPlay"));
    // A notice shown with no callback closes all the same.
    open<DialogNotice>(EPopupID::DialogCantPlay);
    ASSERT_TRUE(driver->tap("DialogCantPlay/Container/ButtonClose"));
    EXPECT_TRUE(closed("DialogCantPlay"));
    // Still the single entry from the back key: the callback of the second showing did not carry
    // over into the third.
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DialogsTest, TheExitDialogQuitsOnYesAndOnlyHidesOtherwise) {
    struct Case {
        const char* what;
        const char* button;  // nullptr: the back key
    };
    // The ways out that must leave the program running.
    const std::vector<Case> hiding = {
        {"no", "DialogExit/Container/btnNo"},
        {"close", "DialogExit/Container/ButtonClose"},
        {"the back key", nullptr},
    };
    for (const Case& test : hiding) {
        SCOPED_TRACE(test.what);
        open<DialogExit>(EPopupID::DialogExit);
        if (test.button)
            ASSERT_TRUE(driver->tap(test.button));
        else
            driver->pressBack();
        ASSERT_TRUE(closed("DialogExit"));
        // Two more steps, so that a quit asked for late would be seen as well.
        driver->step(2);
        EXPECT_FALSE(world->quitRequested());
    }
    open<DialogExit>(EPopupID::DialogExit);
    // Yes comes last because the checks above need a world in which no quit has been requested.
    ASSERT_TRUE(driver->tap("DialogExit/Container/btnYes"));
    EXPECT_TRUE(world->quitRequested());
    // Yes closes the dialog as well as asking to quit.
    EXPECT_TRUE(closed("DialogExit"));
}

TEST_F(DialogsTest, TheHowToPlayPagesTurnOneByOneAndTheDialogCloses) {
    constexpr const char* kPages = "DialogHowToPlay/Container/scrollPages";
    const std::vector<std::string> headings = {
        "Cards and melds", "Your turn",    "Gin with knocking", "Straight Gin",
        "Big Gin",         "Oklahoma Gin", "Winning the match", "Playing with the keyboard"};
    // Two showings, to cover both ways of closing and to show that the reused pages still turn.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        open<DialogHowToPlay>(EPopupID::DialogHowToPlay);
        // Starts from a known page, since the first showing is left on the last page but one.
        ASSERT_TRUE(driver->setPage(kPages, 0));
        for (size_t page = 0; page < headings.size(); ++page) {
            SCOPED_TRACE(headings[page]);
            EXPECT_EQ(driver->pageOf(kPages), static_cast<int>(page));
            // Pages count from 0 but their objects are named from 1, so index 0 is page1.
            std::string path = std::string(kPages) + "/Viewport/Content/page" + std::to_string(page + 1);
            EXPECT_EQ(driver->textOf(path + "/txtHeading"), headings[page]);
            // The page shown is the one centred in the view.
            EXPECT_NEAR(driver->centreOf(path)->x, driver->centreOf(kPages)->x, 1.0f);
            // Eight pages take seven turns; the swipe past the end is tried separately below.
            if (page + 1 < headings.size()) {
                ASSERT_TRUE(driver->swipePage(kPages, +1));
            }
        }
        {
            platform::LogCapture quiet;  // the driver reports that no page turned
            EXPECT_FALSE(driver->swipePage(kPages, +1));
        }
        // The refused swipe must leave the last page, index 7, in place.
        EXPECT_EQ(driver->pageOf(kPages), static_cast<int>(headings.size()) - 1);
        // Turning back still works after a refused swipe, and leads to index 6.
        ASSERT_TRUE(driver->swipePage(kPages, -1));
        EXPECT_EQ(driver->pageOf(kPages), static_cast<int>(headings.size()) - 2);
        if (showing == 0)
            ASSERT_TRUE(driver->tap("DialogHowToPlay/Container/btnClose"));
        else
            driver->pressBack();
        ASSERT_TRUE(closed("DialogHowToPlay"));
    }
}

// Booted as the program boots, every popup the configuration names has its class, and each opens from a
// template that builds without a word.
TEST_F(DialogsTest, EveryConfiguredPopupHasItsClassAndOpensQuietly) {
    for (const auto& [id, record] : manager()->PopupConfig()) {
        SCOPED_TRACE(EPopupIDName(id));
        EXPECT_TRUE(MyTrellisClassRegistry::instance().containsPopup(record.ScriptName)) << record.ScriptName;
        // A new capture per popup, so that a message is blamed on the popup that caused it.
        platform::LogCapture logs;
        MyTrellisPopup* popup = manager()->ShowPopup(id);
        ASSERT_NE(popup, nullptr);
        // Waits for the opening to finish, so that messages logged on the way are captured too.
        ASSERT_TRUE(driver->runUntil([&] { return popup->State() == EBaseState::Update; }, 120));
        // Hidden before the log is read, so complaints made while closing count as well.
        manager()->HideAllPopups();
        ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }, 120));
        EXPECT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
        EXPECT_TRUE(dataWarnings(logs).empty()) << dataWarnings(logs).front();
    }
    // Guards the loop above: with an empty configuration it would pass without checking a single
    // popup.
    EXPECT_GE(manager()->PopupConfig().size(), 7u);
}

// The keyboard over a dialog: Tab and Shift+Tab walk its buttons (and only its own, not the menu's
// beneath), with a frame drawn round the focused one; Enter presses it as a tap would; Escape closes.
TEST_F(DialogsTest, TabWalksTheDialogsButtonsEnterPressesOneEscapeCloses) {
    using platform::Key;
    MyTrellisKeyNavigator& keys = manager()->KeyNavigator();
    auto* dialog = open<DialogExit>(EPopupID::DialogExit);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(keys.Focused(), nullptr) << "no focus before the first Tab";
    std::vector<std::string> walk;
    // Four presses over three buttons, so the last one has to come round to the first.
    for (int tab = 0; tab < 4; ++tab) {
        driver->pressKey(Key::Tab);
        ASSERT_NE(keys.Focused(), nullptr);
        EXPECT_TRUE(keys.Focused()->isChildOf(dialog->Object()))
            << "a widget beneath the dialog took the focus";
        platform::GameObject* frame = keys.Focused()->findChild(MyTrellisKeyNavigator::kFrameName);
        EXPECT_TRUE(frame && frame->activeInHierarchy()) << "the focus is shown";
        walk.push_back(keys.Focused()->name());
    }
    const std::vector<std::string> once(walk.begin(), walk.begin() + 3);
    // Compared as a set: the three buttons must each be reached once, in whatever order.
    EXPECT_EQ(std::set<std::string>(once.begin(), once.end()),
              (std::set<std::string>{"btnNo", "btnYes", "ButtonClose"}));
    EXPECT_EQ(walk[3], walk[0]) << "Tab goes round";
    driver->pressKey(Key::Tab, platform::Modifiers::withShift());
    // The walk stands on walk[0] again after its wrap, so one step back wraps the other way, to
    // walk[2].
    EXPECT_EQ(keys.Focused()->name(), walk[2]) << "Shift+Tab goes back";

    // With three buttons, three presses are enough to reach any of them; the bound keeps a broken
    // walk from looping for ever.
    for (int tab = 0; tab < 3 && keys.Focused()->name() != "btnNo"; ++tab)
        driver->pressKey(Key::Tab);
    // Drops the sounds made so far, so the count below is that of Enter alone.
    clearSounds();
    driver->pressKey(Key::Enter);
    EXPECT_EQ(soundsPlayed(), 1u) << "the key clicks as the tap does";
    EXPECT_TRUE(closed("DialogExit"));
    // Enter was pressed on btnNo, so the dialog closes without a quit.
    EXPECT_FALSE(world->quitRequested());
    EXPECT_EQ(keys.Focused(), nullptr) << "the focus went with the dialog";

    open<DialogExit>(EPopupID::DialogExit);
    driver->pressKey(Key::Escape);
    EXPECT_TRUE(closed("DialogExit"));

    open<DialogExit>(EPopupID::DialogExit);
    // A new showing starts with no focus, so the pointer is tested before its name is read.
    for (int tab = 0; tab < 4 && (!keys.Focused() || keys.Focused()->name() != "btnYes"); ++tab)
        driver->pressKey(Key::Tab);
    driver->pressKey(Key::Enter);
    // The same key on btnYes quits, so Enter acts on the focused button and not on a fixed one.
    EXPECT_TRUE(world->quitRequested());
}

// The notice, the exit question and the how-to-play pages, as a player meets them.
#include "DialogExit.h"
#include "DialogHowToPlay.h"
#include "DialogNotice.h"
#include "DialogsFixture.h"
#include "MyTrellisClassRegistry.h"
#include "platform/World.h"

namespace {
constexpr const char* kNoGold = "You dont't have enough gold to bet!";
constexpr const char* kNoVideo = "No video to watch. \n Please go back later.";
}  // namespace

TEST_F(DialogsTest, ANoticeKeepsItsTextUntilTheNextSetText) {
    auto* notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    const std::optional<std::string> layoutText = driver->textOf("DialogCantPlay/Container/Body");
    ASSERT_TRUE(layoutText && !layoutText->empty());  // a notice opened without a text says something
    notice->setText(kNoGold);
    driver->step(30);
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), kNoGold);
    ASSERT_TRUE(driver->tap("DialogCantPlay/Container/ButtonClose"));
    ASSERT_TRUE(closed("DialogCantPlay"));
    // The same widgets next time: the last text is still there until the caller sets another.
    notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), kNoGold);
    notice->setText(kNoVideo);
    EXPECT_EQ(driver->textOf("DialogCantPlay/Container/Body"), kNoVideo);
}

TEST_F(DialogsTest, ANoticeRunsItsCloseCallbackAfterHidingOrBeforeTheBackStep) {
    std::vector<std::string> seen;
    auto* notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    notice->OnClose = [&] {
        seen.push_back(std::string("close, state ") + EBaseStateName(notice->State()).data());
    };
    ASSERT_TRUE(driver->tap("DialogCantPlay/Container/ButtonClose"));
    EXPECT_EQ(seen, std::vector<std::string>{"close, state Exit"});
    ASSERT_TRUE(closed("DialogCantPlay"));

    seen.clear();
    notice = open<DialogNotice>(EPopupID::DialogCantPlay);
    notice->OnClose = [&] {
        seen.push_back(std::string("back, state ") + EBaseStateName(notice->State()).data());
    };
    driver->pressBack();
    EXPECT_EQ(seen, std::vector<std::string>{"back, state Update"});
    ASSERT_TRUE(closed("DialogCantPlay"));
    // A notice shown with no callback closes all the same.
    open<DialogNotice>(EPopupID::DialogCantPlay);
    ASSERT_TRUE(driver->tap("DialogCantPlay/Container/ButtonClose"));
    EXPECT_TRUE(closed("DialogCantPlay"));
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(DialogsTest, TheExitDialogQuitsOnYesAndOnlyHidesOtherwise) {
    struct Case {
        const char* what;
        const char* button;  // nullptr: the back key
    };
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
        driver->step(2);
        EXPECT_FALSE(world->quitRequested());
    }
    open<DialogExit>(EPopupID::DialogExit);
    ASSERT_TRUE(driver->tap("DialogExit/Container/btnYes"));
    EXPECT_TRUE(world->quitRequested());
    EXPECT_TRUE(closed("DialogExit"));
}

TEST_F(DialogsTest, TheHowToPlayPagesTurnOneByOneAndTheDialogCloses) {
    constexpr const char* kPages = "DialogHowToPlay/Container/scrollPages";
    const std::vector<std::string> headings = {
        "Cards and melds", "Your turn",    "Gin with knocking", "Straight Gin",
        "Big Gin",         "Oklahoma Gin", "Winning the match", "Playing with the keyboard"};
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        open<DialogHowToPlay>(EPopupID::DialogHowToPlay);
        ASSERT_TRUE(driver->setPage(kPages, 0));
        for (size_t page = 0; page < headings.size(); ++page) {
            SCOPED_TRACE(headings[page]);
            EXPECT_EQ(driver->pageOf(kPages), static_cast<int>(page));
            std::string path = std::string(kPages) + "/Viewport/Content/page" + std::to_string(page + 1);
            EXPECT_EQ(driver->textOf(path + "/txtHeading"), headings[page]);
            // The page shown is the one centred in the view.
            EXPECT_NEAR(driver->centreOf(path)->x, driver->centreOf(kPages)->x, 1.0f);
            if (page + 1 < headings.size()) {
                ASSERT_TRUE(driver->swipePage(kPages, +1));
            }
        }
        {
            platform::LogCapture quiet;  // the driver reports that no page turned
            EXPECT_FALSE(driver->swipePage(kPages, +1));
        }
        EXPECT_EQ(driver->pageOf(kPages), static_cast<int>(headings.size()) - 1);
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
        platform::LogCapture logs;
        MyTrellisPopup* popup = manager()->ShowPopup(id);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(driver->runUntil([&] { return popup->State() == EBaseState::Update; }, 120));
        manager()->HideAllPopups();
        ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }, 120));
        EXPECT_TRUE(dataErrors(logs).empty()) << dataErrors(logs).front();
        EXPECT_TRUE(dataWarnings(logs).empty()) << dataWarnings(logs).front();
    }
    EXPECT_GE(manager()->PopupConfig().size(), 7u);
}

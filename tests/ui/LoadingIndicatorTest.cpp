// The loading indicator raised through the manager, frame by frame: counted simple requests with their
// minimum display time and time-outs, the tips panel with its running dots and cancel button, and how
// it holds back the back key and the popup overlay while it is up.
#include "TrellisFixture.h"

namespace {

class LoadingIndicatorTest : public TrellisTest {
  protected:
    void SetUp() override {
        TrellisTest::SetUp();
        configureScreens({{ESceneID::LoadingScene}, {ESceneID::MenuScene}});
        boot();
        ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    }
    MyTrellisLoadingIndicator* indicator() const { return manager()->CurrentLoadingIndicator(); }
    bool shown() const { return driver->isActive("CanvasOnTop/LoadingIndicator/LoadingIndicator"); }
    std::string description() const {
        return driver->textOf("CanvasOnTop/LoadingIndicator/LoadingIndicator/Tips/Description").value_or("?");
    }
};

}  // namespace

TEST_F(LoadingIndicatorTest, OverlappingRequestsAreCountedAndTheLastReleaseHidesAfterTheMinimumTime) {
    EXPECT_EQ(manager()->ShowLoadingIndicator(), 1);
    EXPECT_EQ(manager()->ShowLoadingIndicator(), 2);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(driver->isActive("LoadingIndicator/LoadingIndicator/Simple"));
    EXPECT_FALSE(driver->isActive("LoadingIndicator/LoadingIndicator/Tips"));
    driver->advance(0.5);
    manager()->HideLoadingIndicator(1);
    driver->step(2);
    EXPECT_TRUE(shown());
    manager()->HideLoadingIndicator(2);
    EXPECT_FALSE(shown());  // shown long enough already: at once
    // Numbers only grow, even across hides.
    EXPECT_EQ(manager()->ShowLoadingIndicator(), 3);
}

TEST_F(LoadingIndicatorTest, AReleaseRightAfterTheShowKeepsTheIndicatorForTheMinimumTime) {
    int id = manager()->ShowLoadingIndicator();
    manager()->HideLoadingIndicator(id);
    driver->advance(0.1);
    EXPECT_TRUE(shown());
    driver->advance(0.1);
    EXPECT_FALSE(shown());
    // The whole-indicator hide stretches a flash the same way.
    manager()->ShowLoadingIndicatorWithTips("Wait", "Saving", false);
    manager()->HideLoadingIndicator();
    driver->advance(0.1);
    EXPECT_TRUE(shown());
    driver->advance(0.1);
    EXPECT_FALSE(shown());
}

TEST_F(LoadingIndicatorTest, TimeOutsRunEveryGivenCallbackButNotForReleasedRequestsOrGoneReceivers) {
    int lapsed = 0, released = 0, gone = 0;
    manager()->ShowLoadingIndicator(1.0f, [&] { ++lapsed; });  // a free-standing callback runs too
    int early = manager()->ShowLoadingIndicator(3.0f, [&] { ++released; });
    platform::GameObject* receiver = world->createObject("Receiver");
    manager()->ShowLoadingIndicator(2.0f, MyTrellisCallback(*receiver, [&] { ++gone; }));
    driver->advance(0.5);
    manager()->HideLoadingIndicator(early, 0);
    world->destroy(receiver);
    driver->advance(1.0);
    EXPECT_EQ(lapsed, 1);
    EXPECT_TRUE(shown());  // the receiver's request is still open
    driver->advance(2.0);
    EXPECT_EQ(released, 0);
    EXPECT_EQ(gone, 0);
    EXPECT_FALSE(shown());
}

TEST_F(LoadingIndicatorTest, TipsDropTheOpenSimpleRequestsForGood) {
    int first = manager()->ShowLoadingIndicator();
    int second = manager()->ShowLoadingIndicator();
    manager()->ShowLoadingIndicatorWithTips("Please wait", "Connecting", false);
    EXPECT_TRUE(indicator()->ListSimpleID().empty());
    EXPECT_TRUE(driver->isActive("LoadingIndicator/LoadingIndicator/Tips"));
    EXPECT_FALSE(driver->isActive("LoadingIndicator/LoadingIndicator/Simple"));
    EXPECT_EQ(driver->textOf("LoadingIndicator/LoadingIndicator/Tips/Tips"), "Please wait");
    driver->advance(1.0);
    manager()->HideLoadingIndicator(first);
    manager()->HideLoadingIndicator(second);
    driver->advance(1.0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(indicator()->LoadingType(), ELoadingType::Tips);
}

// A delayed hide of an earlier show must not take down a later one.
TEST_F(LoadingIndicatorTest, APendingHideOrTipsTimeOutNeverHidesALaterShow) {
    manager()->ShowLoadingIndicatorWithTips("Wait", "Saving", false);
    manager()->HideLoadingIndicator();  // waits out the minimum time
    int id = manager()->ShowLoadingIndicator();
    driver->advance(0.5);
    EXPECT_TRUE(shown());
    EXPECT_EQ(indicator()->ListSimpleID(), std::vector<int>{id});

    manager()->HideLoadingIndicator(id, 0);
    int earlierTimeOuts = 0;
    manager()->ShowLoadingIndicatorWithTips("Wait", "Saving", false, 1.0f, [&] { ++earlierTimeOuts; });
    driver->advance(0.5);
    manager()->ShowLoadingIndicatorWithTips("Wait", "Loading", false);
    driver->advance(1.0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(earlierTimeOuts, 0);

    int laterTimeOuts = 0;
    manager()->ShowLoadingIndicatorWithTips("Wait", "Loading", false, 1.0f, [&] { ++laterTimeOuts; });
    driver->advance(1.1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(laterTimeOuts, 1);
}

TEST_F(LoadingIndicatorTest, OneDotCycleFollowsTheNewestDescriptionAndEndsWithTheHide) {
    manager()->ShowLoadingIndicatorWithTips("Wait", "Saving", true);
    driver->advance(0.3);
    manager()->ShowLoadingIndicatorWithTips("Wait", "Loading", true);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 90; ++frame) {
        driver->step();
        if (seen.empty() || seen.back() != description()) seen.push_back(description());
    }
    // 1.5 s at 0.2 s a step, in order, and never the old description.
    EXPECT_GE(seen.size(), 7u);
    const std::string cycle[] = {"Loading.", "Loading..", "Loading..."};
    for (size_t i = 1; i < seen.size(); ++i) {
        auto at = std::find(std::begin(cycle), std::end(cycle), seen[i - 1]);
        ASSERT_NE(at, std::end(cycle)) << seen[i - 1];
        EXPECT_EQ(seen[i], cycle[(at - std::begin(cycle) + 1) % 3]);
    }

    manager()->HideLoadingIndicator(0.0f);  // a float: an int would name request 0
    const std::string last = description();
    driver->advance(1.0);
    EXPECT_EQ(description(), last);
    // Shown again without dots, the description stays as written.
    manager()->ShowLoadingIndicatorWithTips("Wait", "Done", false);
    driver->advance(1.0);
    EXPECT_EQ(description(), "Done");
}

TEST_F(LoadingIndicatorTest, CancelHidesAtOnceAndRunsTheCallbackOnce) {
    int cancelled = 0;
    manager()->ShowLoadingIndicatorWithTips("Wait", "Downloading", false, [&] { ++cancelled; });
    driver->step();
    ASSERT_TRUE(driver->tap("LoadingIndicator/LoadingIndicator/Tips/ButtonCancel"));
    driver->step(2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(cancelled, 1);
    // The next show without a cancel callback cancels quietly.
    manager()->ShowLoadingIndicatorWithTips("Wait", "Downloading", false);
    driver->step();
    ASSERT_TRUE(driver->tap("LoadingIndicator/LoadingIndicator/Tips/ButtonCancel"));
    driver->step(2);
    EXPECT_FALSE(shown());
    EXPECT_EQ(cancelled, 1);
}

TEST_F(LoadingIndicatorTest, WhileUpTheBackKeyAndTheOverlayHoldBackAndThePopupStays) {
    manager()->IsClosePopupByClickingOutside(true);
    MyTrellisPopup* popup = manager()->ShowPopup(EPopupID::Dialog0ButtonPopup);
    ASSERT_TRUE(runUntilPopupsSettle());
    int id = manager()->ShowLoadingIndicator();
    driver->step(2);
    platform::GameObject* overlay = manager()->CurrentPopupOverlay()->Object();
    EXPECT_EQ(overlay->parent(), manager()->CanvasOnTopLoadingIndicator());
    EXPECT_EQ(overlay->siblingIndex(), 0);
    EXPECT_FALSE(manager()->Back());
    driver->pressBack();
    driver->step(2);
    const platform::Vec2 outside{40, 40};
    EXPECT_EQ(driver->hitAt(outside), overlay);
    driver->tapAt(outside);
    driver->step(5);
    EXPECT_EQ(popup->State(), EBaseState::Update);

    // Once it is gone the overlay is back behind the popup, and the back key closes it.
    manager()->HideLoadingIndicator(id);
    driver->step(3);
    EXPECT_EQ(overlay->parent(), manager()->CanvasOnTopPopup());
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(manager()->Back());
    EXPECT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }));
    // With no popup left the overlay follows the indicator alone, and goes with it.
    id = manager()->ShowLoadingIndicator();
    driver->step(2);
    EXPECT_TRUE(overlay->activeSelf());
    manager()->HideLoadingIndicator(id, 0);
    driver->step(2);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(LoadingIndicatorTest, ATimeOutAfterItsObjectWentFindsNothingAndTheNextShowBuildsAnew) {
    int lapsed = 0;
    manager()->ShowLoadingIndicator(1.0f, [&] { ++lapsed; });
    platform::GameObject* first = indicator()->Object();
    world->destroy(first);  // as a level change takes it
    driver->step();
    driver->advance(1.5);
    EXPECT_EQ(lapsed, 1);
    EXPECT_EQ(indicator()->Object(), nullptr);
    EXPECT_FALSE(manager()->IsLoadingIndicatorActive());
    EXPECT_EQ(manager()->ShowLoadingIndicator(), 1);
    ASSERT_NE(indicator()->Object(), nullptr);
    EXPECT_TRUE(shown());
}

TEST_F(LoadingIndicatorTest, HidesBeforeTheFirstShowDoNothing) {
    platform::LogCapture logs;
    manager()->HideLoadingIndicator();
    manager()->HideLoadingIndicator(4);
    EXPECT_EQ(indicator(), nullptr);
    EXPECT_TRUE(logs.entries().empty());
}

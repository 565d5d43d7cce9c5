// The three message popups as a dialog uses them: filled after ShowPopup returns, closed by their buttons.
#include "MyTrellisPopup0Button.h"
#include "MyTrellisPopup1Button.h"
#include "MyTrellisPopup2Buttons.h"
#include "TrellisFixture.h"

namespace {

// Every test starts with the loading screen fully shown and no popup open.
class StandardPopupTest : public TrellisTest {
  protected:
    void SetUp() override {
        TrellisTest::SetUp();
        configureScreens({{ESceneID::LoadingScene}});
        boot();
        ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    }
    // An empty std::any stands for a popup without attached data. The cast gives null for another
    // popup class, so a wrong class is reported here. EXPECT is used because ASSERT works only in
    // functions that return void.
    template <class Popup>
    Popup* open(EPopupID id, std::any data = {}) {
        auto* popup = dynamic_cast<Popup*>(manager()->ShowPopup(id, std::move(data)));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    bool settle() { return runUntilPopupsSettle(); }
    // Hiding takes time: a popup stays in OpenPopups() until its hide animation is over, so the
    // list has to be polled.
    bool closed() {
        return driver->runUntil([&] { return manager()->OpenPopups().empty(); }, 120);
    }
};

}  // namespace

TEST_F(StandardPopupTest, FillingShowsTextsCaptionsAndTheCloseButtonAsEachFormSays) {
    auto* two = open<MyTrellisPopup2Buttons>(EPopupID::Dialog2ButtonsPopup);
    two->SetData("Leave?", "Your bet stays.", "Leave", nullptr, "Stay", nullptr, [](const std::any&) {});
    ASSERT_TRUE(settle());
    EXPECT_EQ(driver->textOf("Dialog2ButtonsPopup/Container/Title"), "Leave?");
    EXPECT_EQ(driver->textOf("Dialog2ButtonsPopup/Container/Body"), "Your bet stays.");
    EXPECT_EQ(driver->textOf("Dialog2ButtonsPopup/Container/ButtonLeft/Text"), "Leave");
    EXPECT_EQ(driver->textOf("Dialog2ButtonsPopup/Container/ButtonRight/Text"), "Stay");
    EXPECT_TRUE(driver->isActive("Dialog2ButtonsPopup/Container/ButtonClose"));
    // The form without a title and close callback refills a popup that is already open. It has to
    // clear what the longer form left behind, the title as well as the close button.
    two->SetData("No title here", "A", "B");
    EXPECT_EQ(driver->textOf("Dialog2ButtonsPopup/Container/Title"), "");
    EXPECT_FALSE(driver->isActive("Dialog2ButtonsPopup/Container/ButtonClose"));

    // The item-refused notice keeps its template's own text.
    open<MyTrellisPopup0Button>(EPopupID::Dialog0ButtonPopup);
    EXPECT_EQ(driver->textOf("Dialog0ButtonPopup/Container/Body"),
              "You dont't have enough gold to buy this item!");
}

TEST_F(StandardPopupTest, AOneButtonPopupToldNotToHideStaysOpenAndCallsBackOnEveryPress) {
    // The std::string is spelled out because any_cast needs the exact stored type; a bare literal
    // would be stored as a const char pointer and the cast in the callback would throw.
    auto* popup = open<MyTrellisPopup1Button>(EPopupID::Dialog1ButtonPopup, std::string("seat 2"));
    std::vector<std::string> received;
    popup->SetData("Ready?", "Go",
                   [&](const std::any& data) { received.push_back(std::any_cast<std::string>(data)); });
    // Has to follow SetData(), which switches auto-hide on.
    popup->IsAutoHideWhenClickButton(false);
    ASSERT_TRUE(settle());
    for (int press = 0; press < 3; ++press)
        ASSERT_TRUE(driver->tap("Dialog1ButtonPopup/Container/ButtonMain"));
    // Leaves time for a wrongly started hide to show up in the state.
    driver->step(20);
    EXPECT_EQ(received, (std::vector<std::string>{"seat 2", "seat 2", "seat 2"}));
    EXPECT_EQ(popup->State(), EBaseState::Update);
}

TEST_F(StandardPopupTest, UnfilledPopupsFollowTheirConstructionDefaults) {
    // One button: auto-hide is off until SetData, so its button does nothing visible.
    open<MyTrellisPopup1Button>(EPopupID::Dialog1ButtonPopup);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(driver->tap("Dialog1ButtonPopup/Container/ButtonMain"));
    driver->step(20);
    EXPECT_EQ(manager()->OpenPopups().size(), 1u);
    // The one-button popup did not close itself, so it is removed here; otherwise closed() could
    // not become true for the next popup.
    manager()->HideAllPopups();
    ASSERT_TRUE(closed());
    // Two buttons: auto-hide is on from the start; a press closes it and calls nothing.
    open<MyTrellisPopup2Buttons>(EPopupID::Dialog2ButtonsPopup);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(driver->tap("Dialog2ButtonsPopup/Container/ButtonLeft"));
    EXPECT_TRUE(closed());
}

TEST_F(StandardPopupTest, CloseRunsItsCallbackWithTheAttachedDataThenHides) {
    auto* popup = open<MyTrellisPopup0Button>(EPopupID::Dialog0ButtonPopup, 42);
    int received = 0;
    popup->SetData("Notice", "Gone", [&](const std::any& data) { received = std::any_cast<int>(data); });
    ASSERT_TRUE(settle());
    ASSERT_TRUE(driver->tap("Dialog0ButtonPopup/Container/ButtonClose"));
    // Checked before waiting for the close, so the callback has to run on the tap and not after
    // the animation.
    EXPECT_EQ(received, 42);
    EXPECT_TRUE(closed());
    // A callback set for one showing never fires for the next.
    received = 0;
    // The same popup is opened again without SetData(). The old callback would write 7 into
    // received, so the 0 at the end shows it was dropped.
    open<MyTrellisPopup0Button>(EPopupID::Dialog0ButtonPopup, 7);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(driver->tap("Dialog0ButtonPopup/Container/ButtonClose"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(received, 0);
}

TEST_F(StandardPopupTest, ShowAndHideAnimationsHoldTheStatesUntilTheyEnd) {
    auto* popup = open<MyTrellisPopup0Button>(EPopupID::Dialog0ButtonPopup);
    // Taken straight after ShowPopup(), so the difference is the length of the animation plus the
    // frames needed to notice its end. The tolerance of 2.5 frames, about 0.04 s, covers those.
    const double shown = world->time().time;
    ASSERT_TRUE(driver->runUntil([&] { return popup->State() == EBaseState::Update; }));
    // The template's "Show" lasts a quarter of a second.
    EXPECT_NEAR(world->time().time - shown, 0.25, 2.5 / 60);
    popup->Hide();
    const double hidden = world->time().time;
    ASSERT_TRUE(closed());
    EXPECT_NEAR(world->time().time - hidden, 0.15, 2.5 / 60);
}

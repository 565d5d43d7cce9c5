// Popups over a screen: the stack and which popup is current, the overlay right behind the topmost,
// reused and repeatable objects, subscriptions that end with each showing, and closing by a tap outside.
#include "MyTrellisPopup1Button.h"
#include "TrellisFixture.h"

namespace {

// Each test starts with one screen already shown, no fades and no popup open. A fatal failure in
// this set-up keeps the test body from running, so the bodies rely on a finished boot without
// checking it again.
class PopupLayerTest : public TrellisTest {
  protected:
    void SetUp() override {
        TrellisTest::SetUp();
        configureScreens({{ESceneID::LoadingScene}});
        boot();
        ASSERT_TRUE(runUntilShown(ESceneID::LoadingScene));
    }
    // Opens an ordinary popup and lets the frames run until its animations are over. The check
    // inside is non-fatal because a fatal one cannot be used in a function that returns a value;
    // the pointer therefore comes back even when it is null or the wait failed. Tests that care
    // about the moments in between call ShowPopup themselves.
    MyTrellisPopup* show(EPopupID id) {
        MyTrellisPopup* popup = manager()->ShowPopup(id);
        EXPECT_TRUE(runUntilPopupsSettle());
        return popup;
    }
    // The IDs come in opening order, oldest first, so a comparison with a list checks the order as
    // well as the content.
    std::vector<EPopupID> openIDs() const {
        std::vector<EPopupID> ids;
        for (MyTrellisPopup* popup : manager()->OpenPopups())
            ids.push_back(popup->ID());
        return ids;
    }
    platform::GameObject* overlay() const { return manager()->CurrentPopupOverlay()->Object(); }
    platform::GameObject* popups() const { return manager()->CanvasOnTopPopup(); }
};

// The search starts at the popup's own object, which matters because several popups have a child
// called ButtonClose. A missing child or a child without the component gives null, and callers
// dereference the result directly, so the name must exist in the template.
MyTrellisButton* buttonOf(MyTrellisPopup* popup, const char* name) {
    platform::GameObject* object = popup->Object()->find(std::string("Container/") + name);
    return object ? object->getComponent<MyTrellisButton>() : nullptr;
}

}  // namespace

TEST_F(PopupLayerTest, TheOverlayFollowsTheTopmostPopupAsPopupsOpenAndClose) {
    EXPECT_EQ(manager()->PopupOverlayOwner(), nullptr);
    EXPECT_FALSE(overlay()->activeSelf());
    std::vector<MyTrellisPopup*> shown;
    for (EPopupID id :
         {EPopupID::Dialog0ButtonPopup, EPopupID::Dialog1ButtonPopup, EPopupID::Dialog2ButtonsPopup}) {
        shown.push_back(show(id));
        ASSERT_NE(shown.back(), nullptr);
        EXPECT_EQ(manager()->TopmostPopup(), shown.back());
        EXPECT_EQ(manager()->PopupOverlayOwner(), shown.back());
        EXPECT_EQ(manager()->CurrentPopup(), shown.back());
        // Directly behind the newest, drawn above the older ones.
        EXPECT_EQ(overlay()->siblingIndex() + 1, shown.back()->Object()->siblingIndex());
        EXPECT_TRUE(driver->canTap(*buttonOf(shown.back(), "ButtonClose")->gameObject()));
    }
    EXPECT_EQ(openIDs(), (std::vector<EPopupID>{EPopupID::Dialog0ButtonPopup, EPopupID::Dialog1ButtonPopup,
                                                EPopupID::Dialog2ButtonsPopup}));
    // What lies behind the overlay cannot be touched.
    EXPECT_FALSE(driver->canTap(*buttonOf(shown[1], "ButtonMain")->gameObject()));
    EXPECT_FALSE(driver->canTap("LoadingScene/btnNext"));

    ASSERT_TRUE(driver->tap("Dialog2ButtonsPopup/Container/ButtonRight"));
    // The closing popup stays in the open list until its exit is over. The two extra frames
    // afterwards give the manager time to hand the overlay to the next popup before its owner is
    // checked.
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().size() == 2; }));
    driver->step(2);
    EXPECT_EQ(manager()->PopupOverlayOwner(), shown[1]);
    EXPECT_TRUE(driver->canTap(*buttonOf(shown[1], "ButtonMain")->gameObject()));

    manager()->HideAllPopups();
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }));
    driver->step(2);
    EXPECT_EQ(manager()->PopupOverlayOwner(), nullptr);
    EXPECT_FALSE(overlay()->activeSelf());
    // With no owner the overlay returns to the bottom of its layer and is inactive, which is what
    // makes the screen's button reachable again.
    EXPECT_EQ(overlay()->siblingIndex(), 0);
    EXPECT_TRUE(driver->canTap("LoadingScene/btnNext"));
}

// Current and newest are different things here. With a, b and c open, closing c leaves a as
// current, yet Back then closes b. Code that needs the popup the back key will close must not take
// it from CurrentPopup.
TEST_F(PopupLayerTest, AfterTheCurrentPopupClosesTheOldestBecomesCurrentWhileBackClosesTheNewest) {
    MyTrellisPopup* a = show(EPopupID::Dialog0ButtonPopup);
    MyTrellisPopup* b = show(EPopupID::Dialog1ButtonPopup);
    MyTrellisPopup* c = show(EPopupID::Dialog2ButtonsPopup);
    ASSERT_EQ(manager()->CurrentPopup(), c);
    c->Hide();
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().size() == 2; }));
    driver->step();
    EXPECT_EQ(manager()->CurrentPopup(), a);
    EXPECT_TRUE(manager()->Back());
    driver->step();
    // One frame runs the exit and moves b on to Invisible, where its hide animation keeps it for a
    // while. Waiting longer would let it leave the list before its state could be read.
    EXPECT_EQ(b->State(), EBaseState::Invisible);
    EXPECT_EQ(a->State(), EBaseState::Update);
}

TEST_F(PopupLayerTest, AReshownPopupReusesItsObjectAndRepeatablePopupsEachGetOne) {
    MyTrellisPopup* first = show(EPopupID::Dialog1ButtonPopup);
    // The object is held apart from the popup, because the comparisons below go on after that
    // popup has been hidden and dropped from the list.
    platform::Ref<platform::GameObject> object = first->Object();
    first->Hide();
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }));
    EXPECT_FALSE(object->activeSelf());
    MyTrellisPopup* again = show(EPopupID::Dialog1ButtonPopup);
    EXPECT_EQ(again->Object(), object.get());
    EXPECT_TRUE(object->activeSelf());

    // Shown again while open: the old instance goes at once, without its exit, and the new one takes over
    // the same object.
    MyTrellisPopup* third = manager()->ShowPopup(EPopupID::Dialog1ButtonPopup);
    // No frame runs between the call and these checks, so the replacement has to be complete when
    // ShowPopup returns. The list holds one entry, not an old and a new one.
    EXPECT_EQ(openIDs(), std::vector<EPopupID>{EPopupID::Dialog1ButtonPopup});
    EXPECT_EQ(manager()->OpenPopups()[0], third);
    EXPECT_EQ(third->Object(), object.get());
    EXPECT_EQ(popups()->find("Dialog1ButtonPopup"), object.get());

    MyTrellisPopup* one = manager()->ShowRepeatablePopup(EPopupID::Dialog0ButtonPopup);
    MyTrellisPopup* two = manager()->ShowRepeatablePopup(EPopupID::Dialog0ButtonPopup);
    ASSERT_TRUE(runUntilPopupsSettle());
    ASSERT_NE(one->Object(), two->Object());
    EXPECT_TRUE(one->Object()->name().starts_with("Dialog0ButtonPopup_Reaptable ("));
    EXPECT_TRUE(two->Object()->name().starts_with("Dialog0ButtonPopup_Reaptable ("));
    EXPECT_NE(one->Object()->name(), two->Object()->name());
    // Three are open: the single Dialog1ButtonPopup and the two repeatable ones, which do not
    // replace each other.
    EXPECT_EQ(manager()->OpenPopups().size(), 3u);
}

// The popup's object is reused from one showing to the next, so a handler left behind would add
// up: the second showing would count 2 on a button and the third 3. The button pointers can still
// be read after the close because the object is only deactivated.
TEST_F(PopupLayerTest, EverySubscriptionMadeOnEntryIsGoneAfterTheExit) {
    for (int showing = 0; showing < 3; ++showing) {
        SCOPED_TRACE(showing);
        MyTrellisPopup* popup = show(EPopupID::Dialog2ButtonsPopup);
        MyTrellisButton* left = buttonOf(popup, "ButtonLeft");
        MyTrellisButton* right = buttonOf(popup, "ButtonRight");
        MyTrellisButton* close = buttonOf(popup, "ButtonClose");
        EXPECT_EQ(left->OnEventPointerClick().size(), 1u);
        EXPECT_EQ(right->OnEventPointerClick().size(), 1u);
        EXPECT_EQ(close->OnEventPointerClick().size(), 1u);
        ASSERT_TRUE(driver->tap(*left->gameObject()));
        ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }));
        EXPECT_TRUE(left->OnEventPointerClick().empty());
        EXPECT_TRUE(right->OnEventPointerClick().empty());
        EXPECT_TRUE(close->OnEventPointerClick().empty());
    }
    // A popup dropped without its exit takes its handlers with it: the new one's are the only ones.
    auto* first = dynamic_cast<MyTrellisPopup1Button*>(show(EPopupID::Dialog1ButtonPopup));
    int firstCalls = 0, secondCalls = 0;
    first->SetData("Old", "OK", [&](const std::any&) { ++firstCalls; });
    // The first popup is still open here, so this show replaces it on the same object and its exit
    // never runs. From here on only its counter is looked at, not the popup itself.
    auto* second = dynamic_cast<MyTrellisPopup1Button*>(show(EPopupID::Dialog1ButtonPopup));
    second->SetData("New", "OK", [&](const std::any&) { ++secondCalls; });
    EXPECT_EQ(second->ButtonMain()->OnEventPointerClick().size(), 1u);
    ASSERT_TRUE(driver->tap("Dialog1ButtonPopup/Container/ButtonMain"));
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(PopupLayerTest, ATapOutsideClosesTheCurrentPopupOnlyWhenAllowedAndFullyShown) {
    const platform::Vec2 outside{40, 40};
    MyTrellisPopup* popup = show(EPopupID::Dialog0ButtonPopup);
    // Makes sure the point really lies on the overlay and not on the popup; otherwise the taps
    // below would prove nothing.
    ASSERT_EQ(driver->hitAt(outside), overlay());
    driver->tapAt(outside);
    driver->step(2);
    EXPECT_EQ(popup->State(), EBaseState::Update);  // off by default: the touch is swallowed

    manager()->IsClosePopupByClickingOutside(true);
    // The popup is closed and opened again so that the next tap can land while its show animation
    // runs. Two frames take it through Enter into Visible, and the same tap closes it only once it
    // has settled.
    popup->Hide();
    ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }));
    popup = manager()->ShowPopup(EPopupID::Dialog0ButtonPopup);
    driver->step(2);
    ASSERT_EQ(popup->State(), EBaseState::Visible);  // its show animation is still playing
    driver->tapAt(outside);
    EXPECT_NE(popup->State(), EBaseState::Exit);
    ASSERT_TRUE(runUntilPopupsSettle());
    driver->tapAt(outside);
    EXPECT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }));
}

TEST_F(PopupLayerTest, APopupWithoutRecordOrClassIsReportedAndNotMade) {
    // The capture must exist before the calls whose messages it collects. Each message names the
    // method that refused, so the ordinary and the float path are told apart.
    platform::LogCapture logs;
    EXPECT_EQ(manager()->ShowPopup(EPopupID::DialogEsc), nullptr);
    EXPECT_EQ(manager()->ShowFloatPopup(EPopupID::DialogExit), nullptr);
    EXPECT_TRUE(
        logs.contains(platform::LogLevel::Error,
                      "[MyTrellisManager] _ShowPopup(): Could not create popup DialogEsc. Please re-check "
                      "popup config."));
    EXPECT_TRUE(
        logs.contains(platform::LogLevel::Error,
                      "[MyTrellisManager] _ShowFloatPopup(): Could not create float popup DialogExit. Please "
                      "re-check popup config."));
    EXPECT_TRUE(manager()->OpenPopups().empty());
}

TEST_F(PopupLayerTest, FloatPopupsLiveInTheirOwnLayerAndNeverTakeTheBackKey) {
    MyTrellisPopup* floating = manager()->ShowFloatPopup(EPopupID::Dialog0ButtonPopup);
    ASSERT_NE(floating, nullptr);
    // The wait is on this popup's own state, up to Update, so that the back key below meets a
    // fully shown popup and not one still entering.
    ASSERT_TRUE(driver->runUntil([&] { return floating->State() == EBaseState::Update; }));
    EXPECT_EQ(floating->Object()->parent(), manager()->CanvasOnTopFloatPopup());
    EXPECT_EQ(manager()->CurrentFloatPopup(), floating);
    EXPECT_EQ(manager()->CurrentPopup(), nullptr);
    driver->pressBack();
    driver->step(2);
    EXPECT_EQ(floating->State(), EBaseState::Update);
    manager()->HideCurrentFloatPopup();
    EXPECT_TRUE(driver->runUntil([&] { return manager()->OpenFloatPopups().empty(); }));
}

TEST_F(PopupLayerTest, APopupShownFromAnotherPopupsButtonIsBuiltAtOnceAndCurrentWhenItEnters) {
    auto* first = dynamic_cast<MyTrellisPopup1Button*>(show(EPopupID::Dialog1ButtonPopup));
    MyTrellisPopup* opened = nullptr;
    bool hadWidgets = false;
    // The callback runs inside the tap, since the result is checked with no frame in between. The
    // widgets are looked up right there, which shows that ShowPopup builds the object during the
    // call and does not leave it to a later frame.
    first->SetData("Next?", "Open", [&](const std::any&) {
        opened = manager()->ShowPopup(EPopupID::Dialog0ButtonPopup);
        hadWidgets = opened && opened->Object() && opened->Object()->find("Container/Body");
    });
    // With auto-hide off the first popup stays open beside the new one, so the manager has two
    // candidates when it picks the current popup and the overlay's owner.
    first->IsAutoHideWhenClickButton(false);
    ASSERT_TRUE(driver->tap("Dialog1ButtonPopup/Container/ButtonMain"));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(hadWidgets);
    ASSERT_TRUE(runUntilPopupsSettle());
    EXPECT_EQ(manager()->CurrentPopup(), opened);
    EXPECT_EQ(manager()->PopupOverlayOwner(), opened);
}

TEST_F(PopupLayerTest, APopupWithoutAnimatorIsShownAndHiddenAtOnce) {
    // The replacement template has to be in place before the first show, because an object once
    // built is reused. Its container is empty, so there is no animator to wait for and no button
    // to find.
    world->resources().setOverride(MyTrellisManager::POPUP_DIRECTORY + "Dialog0ButtonPopup",
                                   R"({"name": "Dialog0ButtonPopup", "rect": {},
                                       "children": [{"name": "Container", "rect": {}}]})");
    MyTrellisPopup* popup = manager()->ShowPopup(EPopupID::Dialog0ButtonPopup);
    driver->step();  // Enter
    EXPECT_EQ(popup->State(), EBaseState::Visible);
    driver->step();  // Visible lets it on at its first call
    EXPECT_EQ(popup->State(), EBaseState::Update);
    // Hiding takes two frames, just as showing did: one for Exit, one for Invisible. With an
    // animator, Visible and Invisible would last as long as their animations.
    popup->Hide();
    driver->step();  // Exit
    driver->step();  // Invisible lets it go at its first call
    EXPECT_TRUE(manager()->OpenPopups().empty());
}

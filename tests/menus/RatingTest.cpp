// The rating prompt: two minutes of running time counted across runs, then the dialog over the menu,
// and what each answer does, also on later runs.
#include <gtest/gtest.h>

#include "MenusWorld.h"
#include "RateMyAppController.h"
#include "platform/Preferences.h"
#include "platform/services/AppServices.h"

namespace {

struct Rating : ::testing::Test {
    static constexpr float kFrame = 0.25f;  // exact in binary, so the seconds add up exactly
    MenusWorld game;

    void SetUp() override { startRun(); }

    // The controller sits in the level from the first screen on; the menu asks for the dialog whenever
    // the count has run out while it is open.
    void startRun() {
        ASSERT_NE(game.place("Prefabs/Menus/RateMyApp"), nullptr);
        game.driver->setFrameDelta(kFrame);
        game.driver->step(1);
        enterMenu();
    }
    void enterMenu() {
        RateMyAppController* controller = RateMyAppController::Instance();
        if (!controller) return;  // asking is over
        if (controller->CanShow)
            controller->showRating();
        else
            controller->OnCanShow = [controller] { controller->showRating(); };
    }
    void restart() {
        game.restart();
        startRun();
    }
    // The dialog has been asked for and is opening or open.
    bool ratingShown() const {
        MyTrellisPopup* top = game.manager->TopmostPopup();
        return top && top->ID() == EPopupID::DialogRating && top->State() != EBaseState::Exit &&
               top->State() != EBaseState::Invisible;
    }
    void wait(double seconds) { game.driver->advance(seconds); }
    bool answer(const char* button) {
        if (!game.driver->runUntil(
                [&] { return game.manager->TopmostPopup()->State() == EBaseState::Update; }))
            return false;
        if (!game.driver->tap(std::string("DialogRating/Container/") + button)) return false;
        return game.driver->runUntil([&] { return game.manager->OpenPopups().empty(); }, 60);
    }
    float storedTimeLeft() const { return game.world->preferences()->getFloat("time_rate", -1); }
};

}  // namespace

TEST_F(Rating, AFreshInstallAsksAfterTwoMinutesAndAHalfSecondsDelay) {
    wait(119.5);
    EXPECT_FALSE(RateMyAppController::Instance()->CanShow);
    wait(1.0);
    EXPECT_TRUE(RateMyAppController::Instance()->CanShow);
    EXPECT_FALSE(ratingShown());  // the short delay between asking and showing
    wait(0.25);
    EXPECT_FALSE(ratingShown());
    wait(1.25);  // 122.25 s: asked for one frame after 121.5 s
    EXPECT_TRUE(ratingShown());
}

TEST_F(Rating, RunningTimeIsCarriedAcrossRunsAndRatingOpensTheStorePage) {
    wait(60);
    restart();
    EXPECT_FLOAT_EQ(storedTimeLeft(), 59.75f);  // 60 s and the frame that placed the controller
    wait(59);
    EXPECT_FALSE(RateMyAppController::Instance()->CanShow);
    wait(3);
    ASSERT_TRUE(ratingShown());

    ASSERT_TRUE(answer("btnRate"));
    auto* services = game.world->system<platform::AppServices>();
    EXPECT_EQ(services->openedLinks(),
              std::vector<std::string>{"https://store.ginrummy.example/app/org.ginrummy.game"});
    EXPECT_FALSE(game.profile->CanRateApp());

    // Never again, in this run or the next.
    wait(200);
    EXPECT_FALSE(ratingShown());
    restart();
    wait(200);
    EXPECT_FALSE(ratingShown());
    EXPECT_EQ(RateMyAppController::Instance(), nullptr);  // gone at its first timer event
}

TEST_F(Rating, LaterAsksAgainAfterAnotherTwoMinutesAndNoNeverDoes) {
    wait(122.5);
    ASSERT_TRUE(ratingShown());
    ASSERT_TRUE(answer("btnLater"));
    EXPECT_TRUE(game.profile->CanRateApp());
    EXPECT_FALSE(RateMyAppController::Instance()->CanShow);
    enterMenu();  // back in the menu, waiting for the next run-out
    wait(119);
    EXPECT_FALSE(ratingShown());
    wait(3);
    ASSERT_TRUE(ratingShown());

    ASSERT_TRUE(answer("btnNo"));
    EXPECT_FALSE(game.profile->CanRateApp());
    EXPECT_TRUE(game.world->system<platform::AppServices>()->openedLinks().empty());
    wait(300);
    EXPECT_FALSE(ratingShown());
}

TEST_F(Rating, TheBackKeyOnlyClosesItSoTheNextMenuEntryAsksAgain) {
    wait(122.5);
    ASSERT_TRUE(ratingShown());
    game.driver->pressBack();
    ASSERT_TRUE(game.driver->runUntil([&] { return game.manager->OpenPopups().empty(); }, 60));
    EXPECT_TRUE(game.profile->CanRateApp());
    EXPECT_TRUE(RateMyAppController::Instance()->CanShow);
    wait(10);
    EXPECT_FALSE(ratingShown());
    enterMenu();
    wait(1.25);
    EXPECT_FALSE(ratingShown());
    wait(0.5);
    EXPECT_TRUE(ratingShown());
}

TEST_F(Rating, SendingTheAppToTheBackgroundKeepsWhatIsLeft) {
    wait(30);
    game.world->sendApplicationPause(true);
    EXPECT_FLOAT_EQ(storedTimeLeft(), 89.75f);
    game.world->sendApplicationPause(false);
    wait(100);
    game.world->sendApplicationPause(true);
    EXPECT_FLOAT_EQ(storedTimeLeft(), 0.0f);  // run out: the next run asks at once
}

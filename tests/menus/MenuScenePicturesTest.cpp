// The main menu drawn as a player sees it by the offscreen renderer: fresh, counting down the bonus, and
// with each of its panels open. The pictures are saved beside the test (menu-<state>.png) for a person to
// look at; a few pixels are checked so a menu drawn blank or covered fails.
#include <cstdlib>

#include "DialogsFixture.h"
#include "platform/sdl/OffscreenView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

int distance(platform::sdl::Rgba a, platform::sdl::Rgba b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

TEST_F(DialogsTest, TheMenuIsDrawnWithItsPanels) {
#ifndef GINRUMMY_GENERATED_ASSETS_DIR
    GTEST_SKIP() << "a build without the generated art draws no pictures";
#endif
    auto* view = platform::sdl::OffscreenView::install(*world, kWidth, kHeight);
    ASSERT_NE(view, nullptr);
    driver->setScreenSize(kWidth, kHeight);
    driver->advance(0.6);
    auto save = [&](const char* state) {
        driver->step();
        EXPECT_TRUE(view->savePng(std::string(OUTPUT_DIR) + "/menu-" + state + ".png")) << state;
    };
    save("fresh");
    const platform::Vec2 middle{kWidth / 2.0f, kHeight / 2.0f};
    const platform::sdl::Rgba logo = view->pixelAt(middle);
    // The Play button's green and the gift's panel are where the layout puts them, not covered.
    platform::sdl::Rgba play = view->pixelAt(*driver->centreOf("MenuScene/btnPlay"));
    EXPECT_GT(play.g, play.r + 40);
    EXPECT_GT(play.g, play.b + 40);

    ASSERT_TRUE(driver->tap("MenuScene/pnlNotice"));
    driver->advance(0.3);
    save("bonus");  // the gold flying in
    driver->advance(1.5);
    save("counting");
    EXPECT_EQ(driver->textOf("MenuScene/pnlNotice/txtTitleBonus")->rfind("Next bonus\n59 mins", 0), 0u);

    struct Panel {
        const char* button;  // tapped to open it
        const char* panel;
        const char* state;
    };
    for (const Panel& test : {Panel{"MenuScene/btnLevel", "MenuScene/pnlLevel", "rooms"},
                              Panel{"MenuScene/btnShop", "MenuScene/pnlShop", "shop"},
                              Panel{"MenuScene/imgPlayerAvatar", "MenuScene/pnlOption", "profile"}}) {
        SCOPED_TRACE(test.state);
        ASSERT_TRUE(driver->tap(test.button));
        driver->advance(0.3);
        ASSERT_TRUE(driver->isActive(test.panel));
        save(test.state);
        // The panel lies over the middle of the menu (the logo).
        EXPECT_GT(distance(view->pixelAt(middle), logo), 60) << test.state;
        ASSERT_TRUE(driver->tap(std::string(test.panel) + "/btnClose") ||
                    driver->tap(std::string(test.panel) + "/Panel/btnClose"));
        driver->step();
        EXPECT_FALSE(driver->isActive(test.panel));
    }

    ASSERT_TRUE(driver->tap("MenuScene/pnlPlayerInfo"));
    driver->advance(0.6);
    save("stats");
    EXPECT_NEAR(driver->localPositionOf("MenuScene/pnlInfo")->x, 0.0f, 1.0f);
}

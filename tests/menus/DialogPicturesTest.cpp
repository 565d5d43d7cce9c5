// Each dialog drawn as a player sees it, over a screen and dimmed behind, by the offscreen renderer. The
// pictures are saved beside the test (menus-<popup>.png) for a person to look at.
#include "DialogHowToPlay.h"
#include "DialogNotice.h"
#include "DialogsFixture.h"
#include "platform/sdl/OffscreenView.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

int brightness(platform::sdl::Rgba pixel) {
    return (pixel.r + pixel.g + pixel.b) / 3;
}

}  // namespace

// Every rules page, drawn with the real font: its text fits the page without being cut.
void checkPages(platform::sdl::OffscreenView& view, platform::headless::Driver& driver) {
    const std::string pages = "DialogHowToPlay/Container/scrollPages";
    int count = driver.widgetOf<platform::PagedScrollView>(pages)->pageCount();
    for (int page = 0; page < count; ++page) {
        SCOPED_TRACE(page + 1);
        ASSERT_TRUE(driver.setPage(pages, page));
        std::string path = pages + "/Viewport/Content/page" + std::to_string(page + 1) + "/txtBody";
        auto* body = driver.widgetOf<platform::Text>(path);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->visibleLines().size(), body->lines().size())
            << "the text of page " << page + 1 << " is cut";
        driver.step();
        EXPECT_TRUE(view.savePng(std::string(OUTPUT_DIR) + "/menus-DialogHowToPlay-" +
                                 std::to_string(page + 1) + ".png"));
    }
}

TEST_F(DialogsTest, EveryDialogIsDrawnOpenOverItsDimmedScreen) {
#ifndef GINRUMMY_GENERATED_ASSETS_DIR
    GTEST_SKIP() << "a build without the generated art draws no pictures";
#endif
    auto* view = platform::sdl::OffscreenView::install(*world, kWidth, kHeight);
    ASSERT_NE(view, nullptr);
    struct Case {
        EPopupID id;
        const char* name;
    };
    for (const Case& test :
         {Case{EPopupID::DialogSetting, "DialogSetting"}, Case{EPopupID::DialogCantPlay, "DialogCantPlay"},
          Case{EPopupID::DialogHowToPlay, "DialogHowToPlay"}, Case{EPopupID::DialogExit, "DialogExit"}}) {
        SCOPED_TRACE(test.name);
        MyTrellisPopup* popup = open<MyTrellisPopup>(test.id);
        ASSERT_NE(popup, nullptr);
        if (test.id == EPopupID::DialogCantPlay)
            dynamic_cast<DialogNotice*>(popup)->setText("You dont't have enough gold to bet!");
        driver->step(2);
        std::string file = std::string(OUTPUT_DIR) + "/menus-" + test.name + ".png";
        ASSERT_TRUE(view->savePng(file));
        // The dialog's cream body is lit; the screen beside it is dimmed.
        platform::GameObject* container = driver->find(std::string(test.name) + "/Container");
        ASSERT_NE(container, nullptr);
        platform::Vec2 centre = platform::headless::Driver::centreOf(*container);
        platform::Vec2 corner = container->worldCorners()[0].xy();  // bottom left, on screen
        platform::sdl::Rgba inside = view->pixelAt({corner.x + 40, centre.y});
        platform::sdl::Rgba beside = view->pixelAt({8, 8});
        EXPECT_GT(brightness(inside), 180) << file;
        EXPECT_LT(brightness(beside), 120) << file;
        if (test.id == EPopupID::DialogHowToPlay) checkPages(*view, *driver);
        if (test.id == EPopupID::DialogSetting) {
            // Muted, with the middle target: the struck-through speaker and a half-filled slider.
            ASSERT_TRUE(driver->toggle("DialogSetting/Container/btnSound"));
            ASSERT_TRUE(driver->setSlider("DialogSetting/Container/sliderMatchPoint", 1));
            driver->step();
            EXPECT_TRUE(view->savePng(std::string(OUTPUT_DIR) + "/menus-DialogSetting-changed.png"));
        }
        manager()->HideAllPopups();
        ASSERT_TRUE(driver->runUntil([&] { return manager()->OpenPopups().empty(); }, 120));
    }
}

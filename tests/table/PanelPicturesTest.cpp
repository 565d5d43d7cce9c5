// The panels drawn as a player sees them, with SDL's software renderer: the points display, the round
// result with its history and the match result with a level-up. The pictures are saved beside the test
// (panel-*.png) to be looked at; the test checks that each panel is drawn over the table.
#include <gtest/gtest.h>

#include <string>

#include "PanelTable.h"
#include "platform/sdl/OffscreenView.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The panel's centre is drawn in the cream of the dialog art, not in the table's green felt.
void expectPanelDrawn(platform::sdl::OffscreenView& view, PanelTable& table, const char* node) {
    std::optional<platform::Vec2> centre = table.driver.centreOf(node);
    ASSERT_TRUE(centre) << node;
    // A point of the panel's body away from its texts and pictures: just above the buttons.
    platform::sdl::Rgba pixel = view.pixelAt({centre->x, centre->y - kHeight * 0.2f});
    EXPECT_GT(pixel.r, 150) << node << " is not drawn over the felt";
    EXPECT_GT(pixel.r, pixel.g) << node;
}

void save(platform::sdl::OffscreenView& view, PanelTable& table, const std::string& name) {
    view.drawNow(*table.world);
    std::string error;
    EXPECT_TRUE(view.savePng(std::string(OUTPUT_DIR) + "/panel-" + name + ".png", &error)) << error;
}

TEST(PanelPictures, ThePanelsAreDrawnOverTheTable) {
#ifndef GINRUMMY_GENERATED_ASSETS_DIR
    GTEST_SKIP() << "this build drew no art";
#endif
    PanelTable table(GameType::KNOCK_GIN, 14);
    std::string error;
    auto* view = platform::sdl::OffscreenView::install(*table.world, kWidth, kHeight, &error);
    ASSERT_NE(view, nullptr) << error;
    view->setDrawing(false);
    table.driver.setScreenSize(kWidth, kHeight);
    PlayerInfo::Instance()->addExp(97);  // this match raises the level
    table.rule->startGame(true);

    bool roundSaved = false, pointsSaved = false;
    for (int round = 0; round < 40 && !table.driver.isActive("pnlWinLose"); ++round) {
        const size_t before = table.summaries.size();
        for (int frame = 0; frame < 30 * 600 && table.summaries.size() == before; ++frame) {
            table.driver.step();
            if (table.rule->IsRoundOver() || table.rule->IsDealing()) {
                if (!pointsSaved && table.driver.isActive("pnlShowPoint/txtTotalPoint")) {
                    save(*view, table, "points");
                    pointsSaved = true;
                }
                continue;
            }
            if (table.human->CanRemoveCard && table.pressEndButton()) continue;
            table.human->act();
        }
        table.waitForResult();
        if (table.driver.isActive("pnlWinLose")) break;
        ASSERT_TRUE(table.waitForPanel("pnlEndRound"));
        if (round >= 2 && !roundSaved) {
            save(*view, table, "round");
            expectPanelDrawn(*view, table, "pnlEndRound");
            roundSaved = true;
        }
        ASSERT_TRUE(table.driver.tap("pnlEndRound/btnContinue"));
    }
    ASSERT_TRUE(table.waitForPanel("pnlWinLose"));
    table.driver.advance(2.5);
    save(*view, table, "match");
    expectPanelDrawn(*view, table, "pnlWinLose");
    EXPECT_TRUE(pointsSaved);
}

}  // namespace

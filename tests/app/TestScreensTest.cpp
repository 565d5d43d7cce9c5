// The test table is built from its templates the way the program shows it.
#include <gtest/gtest.h>

#include <set>

#include "Card.h"
#include "ClassRegistry.h"
#include "TestScreens.h"
#include "platform/EngineSystems.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

using namespace platform;

TEST(TestScreens, TheTableDealsAHandOfElevenInEveryFaceStyle) {
    registerAllClasses();
    World world(WorldConfig{GINRUMMY_ASSETS_DIR});
    installEngineSystems(world);
    LogCapture logs;
    std::string error;
    ASSERT_TRUE(buildTestScreen(world, "table", error)) << error;
    world.step(1.0f / 60.0f);
    EXPECT_TRUE(logs.lines(LogLevel::Error).empty());
    EXPECT_TRUE(logs.lines(LogLevel::Warning).empty());

    GameObject* table = world.findRoot("TestTable");
    ASSERT_NE(table, nullptr);
    std::set<std::string> styles;
    for (int style = 1; style <= 5; ++style) {
        SCOPED_TRACE(style);
        GameObject* hand = table->find("Hands/Hand" + std::to_string(style));
        ASSERT_NE(hand, nullptr);
        ASSERT_EQ(hand->childCount(), 11);
        std::set<std::string> faces;
        float lastLeft = -1e9f;
        Rect area = hand->rect();
        for (GameObject* card : hand->children()) {
            // Dealt from the game's card template, face up in the row's style.
            auto* dealt = card->getComponent<Card>();
            ASSERT_NE(dealt, nullptr);
            EXPECT_TRUE(dealt->IsShowCard);
            EXPECT_EQ(card->name(), dealt->code());
            auto* face = card->find("imgMain")->getComponent<Image>();
            faces.insert(face->spritePath());
            EXPECT_EQ(face->spritePath(), cardFaceSpritePath(style, dealt->_CardName, dealt->_CardType));
            // Left to right, inside the hand's row, at a card's proportions.
            Vec2 left = hand->worldToLocal(card->worldCorners()[0].xy());
            Vec2 right = hand->worldToLocal(card->worldCorners()[2].xy());
            EXPECT_GT(left.x, lastLeft);
            lastLeft = left.x;
            EXPECT_GE(left.x, area.xMin() - 0.01f);
            EXPECT_LE(right.x, area.xMax() + 0.01f);
            EXPECT_NEAR(card->size().x / card->size().y, 200.0f / 280.0f, 1e-3f);
        }
        EXPECT_EQ(faces.size(), 11u);  // eleven different cards
    }
    // The rows' styles were only for dealing: the game's choice is the free style again.
    EXPECT_EQ(CardStyleSource::Instance().ChosenCardFace(), 1);
    EXPECT_FALSE(buildTestScreen(world, "lobby", error));
    EXPECT_EQ(error, "no screen named \"lobby\" (there is: table, popup)");
}

// The test table is built from its templates the way the program shows it.
#include <gtest/gtest.h>

#include <set>

#include "Card.h"
#include "ClassRegistry.h"
#include "GeneratedArt.h"
#include "TestScreens.h"
#include "platform/EngineSystems.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "profile/PlayerInfo.h"
#include "profile/SpriteManager.h"

using namespace platform;

namespace {
// A path that leads nowhere comes back as readable text, so the comparison fails showing which
// object is absent instead of crashing. An object that is found must carry an Image, since the
// component is used unchecked.
std::string spriteOf(GameObject* table, const std::string& path) {
    GameObject* object = table->find(path);
    return object ? object->getComponent<Image>()->spritePath() : "(no " + path + ")";
}
}  // namespace

TEST(TestScreens, TheTableDealsFiveHandsOfElevenInThePlayersChosenStyles) {
    registerAllClasses();
    World world(WorldConfig{GINRUMMY_ASSETS_DIR});
    world.setPreferences(std::make_unique<Preferences>(":memory:"));
    addGeneratedArt(world);
    installEngineSystems(world);
    // What the player chose in an earlier run: the purple felt, back 2, face set 3.
    PlayerInfo& profile = *PlayerInfo::Instance();
    // Chosen before the table is built, so the checks below show that building reads the profile.
    // Background 4 is the purple felt.
    profile.chooseItem(TypeItem::BG, 4);
    profile.chooseItem(TypeItem::CARD_BACK, 2);
    profile.chooseItem(TypeItem::CARD_FACE, 3);
    // Captures from here on, so the log checks cover building the table and its first frame, not
    // the setup above.
    LogCapture logs;
    std::string error;
    ASSERT_TRUE(buildTestScreen(world, "table", error)) << error;
    world.step(1.0f / 60.0f);
    EXPECT_TRUE(logs.lines(LogLevel::Error).empty());
    // front() is only evaluated when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(dataWarnings(logs).empty()) << dataWarnings(logs).front();

    GameObject* table = world.findRoot("TestTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(spriteOf(table, "Background"), "Sprites/Background/img_bg_purple");
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(spriteOf(table, "Stock/Back" + std::to_string(i)), "Sprites/CardBack/img_card_back_2");
    // Plain pointers to cards the table's objects hold; they are used again below while the same
    // table still stands.
    std::vector<Card*> dealt;
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        GameObject* hand = table->find("Hands/Hand" + std::to_string(row));
        ASSERT_NE(hand, nullptr);
        ASSERT_EQ(hand->childCount(), 11);
        std::set<std::string> faces;
        // Lower than any real position, so the first card of each row passes the left-to-right
        // check.
        float lastLeft = -1e9f;
        Rect area = hand->rect();
        for (GameObject* card : hand->children()) {
            // Dealt from the game's card template, face up in the chosen face set.
            auto* shown = card->getComponent<Card>();
            ASSERT_NE(shown, nullptr);
            dealt.push_back(shown);
            EXPECT_TRUE(shown->IsShowCard);
            EXPECT_EQ(card->name(), shown->code());
            faces.insert(shown->shownSpritePath());
            EXPECT_EQ(shown->shownSpritePath(),
                      SpriteManager::cardFacePath(3, shown->_CardName, shown->_CardType));
            // Left to right, inside the hand's row, at a card's proportions.
            Vec2 left = hand->worldToLocal(card->worldCorners()[0].xy());
            Vec2 right = hand->worldToLocal(card->worldCorners()[2].xy());
            EXPECT_GT(left.x, lastLeft);
            lastLeft = left.x;
            EXPECT_GE(left.x, area.xMin() - 0.01f);
            EXPECT_LE(right.x, area.xMax() + 0.01f);
            EXPECT_NEAR(card->size().x / card->size().y, 200.0f / 280.0f, 1e-3f);
        }
        // The set drops repeats, so 11 entries mean no face occurs twice in this hand. Only one
        // row is compared at a time: five hands of eleven are 55 cards, more than the 52 of one
        // deck.
        EXPECT_EQ(faces.size(), 11u);  // eleven different cards
    }

    // Another face chosen while the table shows: every card on it changes at once.
    profile.chooseItem(TypeItem::CARD_FACE, 5);
    // No frame is stepped between the choice and this check, so the cards must have changed within
    // chooseItem itself.
    for (Card* card : dealt)
        EXPECT_EQ(card->shownSpritePath(), SpriteManager::cardFacePath(5, card->_CardName, card->_CardType));

    EXPECT_FALSE(buildTestScreen(world, "lobby", error));
    EXPECT_EQ(error, "no screen named \"lobby\" (there is: table, popup)");
    // The name is echoed with its line break and escape code written out, so a odd name cannot
    // split the message or colour the terminal.
    EXPECT_FALSE(buildTestScreen(world, "lob\nby\x1b[0m", error));
    EXPECT_EQ(
        error,
        "no screen named \"lob\\nby\\x1b[0m\" (there is: table, popup)");  // one line, no terminal codes
}

// Nothing is chosen and no generated art is added here, so the paths are the defaults: the blue
// felt, back 1 and face set 1.
TEST(TestScreens, AFreshProfileShowsTheFreeStyles) {
    registerAllClasses();
    World world(WorldConfig{GINRUMMY_ASSETS_DIR});
    world.setPreferences(std::make_unique<Preferences>(":memory:"));
    installEngineSystems(world);
    std::string error;
    ASSERT_TRUE(buildTestScreen(world, "table", error)) << error;
    GameObject* table = world.findRoot("TestTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(spriteOf(table, "Background"), "Sprites/Background/img_bg_blue");
    EXPECT_EQ(spriteOf(table, "Stock/Back1"), "Sprites/CardBack/img_card_back_1");
    // Cards are named by their code, so this path also requires the queen of hearts to be in the
    // second hand.
    EXPECT_EQ(spriteOf(table, "Hands/Hand2/QH/imgMain"), "Sprites/Card_1/img_queen_HEARTS");
}

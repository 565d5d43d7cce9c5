// The picture provider: every background, back and face loaded once, handed out by index.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/World.h"
#include "profile/SpriteManager.h"
#include "support/MyResourceManager.h"

using platform::LogCapture;
using platform::LogLevel;
using platform::World;

namespace {
// The game's data with the build's generated pictures, as the program reads them.
struct Pictures : ::testing::Test {
    World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    // The generated pictures are a second root beside the authored data, so a test without this
    // fixture sees the lists but no art.
    Pictures() { world.resources().addRoot(GINRUMMY_GENERATED_ASSETS_DIR); }
    // One card back stands for the whole set of art. Builds may come without generated pictures,
    // so the tests ask here which outcome to expect.
    static bool haveArt() {
        return std::filesystem::exists(std::filesystem::path(GINRUMMY_GENERATED_ASSETS_DIR) /
                                       "Sprites/CardBack/img_card_back_1.png");
    }
};
}  // namespace

TEST(SpritePaths, NameTheRankInLowerCaseAndTheSuitAsDeclared) {
    EXPECT_EQ(SpriteManager::cardFacePath(1, CardName::ACE, CardType::DIAMONDS),
              "Sprites/Card_1/img_ace_DIAMONDS");
    EXPECT_EQ(SpriteManager::cardFacePath(5, CardName::KING, CardType::SPADE),
              "Sprites/Card_5/img_king_SPADE");
    EXPECT_EQ(SpriteManager::cardFacePath(3, CardName::TEN, CardType::HEARTS),
              "Sprites/Card_3/img_ten_HEARTS");
    EXPECT_EQ(SpriteManager::cardBackPath(4), "Sprites/CardBack/img_card_back_4");
    EXPECT_EQ(SpriteManager::backgroundPath(1), "Sprites/Background/img_bg_blue");
    EXPECT_EQ(SpriteManager::backgroundPath(5), "Sprites/Background/img_bg_black");
    EXPECT_EQ(SpriteManager::faceIndex(3, CardName::QUEEN), 37);  // 2 * 13 + 11
}

TEST_F(Pictures, EveryListHoldsItsPicturesInOrder) {
    // Instance() takes no world, and the fixture's world exists before each test body runs, so the
    // manager found here belongs to it.
    SpriteManager& sprites = *SpriteManager::Instance();
    ASSERT_EQ(sprites.ListBG().size(), 5u);
    ASSERT_EQ(sprites.ListCardBack().size(), 5u);
    // Items count from 1 and the lists from 0, so item 5 is at index 4. Only paths are compared,
    // which lets the test hold with or without art.
    for (int item = 1; item <= 5; ++item) {
        EXPECT_EQ(sprites.ListBG()[static_cast<size_t>(item - 1)]->path, SpriteManager::backgroundPath(item));
        EXPECT_EQ(sprites.ListCardBack()[static_cast<size_t>(item - 1)]->path,
                  SpriteManager::cardBackPath(item));
    }
    const CardType suits[] = {CardType::HEARTS, CardType::DIAMONDS, CardType::CLUBS, CardType::SPADE};
    for (CardType suit : suits) {
        const auto& faces = sprites.ListCardFaces(suit);
        // Five face sets of thirteen ranks make 65. The check has to stop the test on failure,
        // because the loop below reads up to index 4 * 13 + 12 = 64.
        ASSERT_EQ(faces.size(), 65u) << cardTypeName(suit);
        // Face-set major: all thirteen of set 1, then set 2 ...
        for (int faceSet = 1; faceSet <= 5; ++faceSet)
            for (int rank = 1; rank <= 13; ++rank) {
                auto name = static_cast<CardName>(rank);
                EXPECT_EQ(faces[static_cast<size_t>(SpriteManager::faceIndex(faceSet, name))]->path,
                          SpriteManager::cardFacePath(faceSet, name, suit));
            }
    }
    // Addresses are compared, not contents: both getters must give out the same list and not a
    // copy.
    EXPECT_EQ(&sprites.ListCardFaces(CardType::SPADE), &sprites.ListSpade());
    EXPECT_EQ(&sprites.ListCardFaces(CardType::CLUBS), &sprites.ListClubs());
    EXPECT_TRUE(sprites.ListCardFaces(CardType::NONE).empty());
}

TEST_F(Pictures, TheLoadingTakesSixFramesAndAListAskedForEarlyIsThereAtOnce) {
    // The capture starts before the manager exists, so messages from its creation count as well.
    LogCapture logs;
    SpriteManager& sprites = *SpriteManager::Instance();
    EXPECT_FALSE(sprites.isLoaded());
    world.stepFrames(6, 1.0f / 60);
    EXPECT_TRUE(sprites.isLoaded());
    EXPECT_TRUE(logs.lines(LogLevel::Error).empty());
    EXPECT_TRUE(logs.lines(LogLevel::Warning).empty());
    // With the art in place it says nothing; without it, one line counts what is missing.
    if (haveArt()) {
        EXPECT_TRUE(logs.lines(LogLevel::Info).empty());
    } else {
        ASSERT_EQ(logs.lines(LogLevel::Info).size(), 1u);
        EXPECT_TRUE(logs.contains(LogLevel::Info,
                                  "5 backgrounds, 5 backs, 65 diamond, 65 heart, 65 club and 65 spade"));
    }

    // While a second world is alive Instance() answers for that one, so each world gets its own
    // manager and its own loading state.
    World early(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
    SpriteManager& fresh = *SpriteManager::Instance();
    EXPECT_NE(&fresh, &sprites);               // one per world
    // Asking for one list finishes the loading of them all, as isLoaded() shows on the next line
    // without a frame having been stepped.
    EXPECT_EQ(fresh.ListSpade().size(), 65u);  // before any frame
    EXPECT_TRUE(fresh.isLoaded());
}

TEST_F(Pictures, OneManagerAWorldOnAnObjectThatSurvivesLevelLoads) {
    SpriteManager* sprites = SpriteManager::Instance();
    EXPECT_EQ(SpriteManager::Instance(), sprites);
    EXPECT_EQ(sprites->gameObject()->name(), "SpriteManager");
    // The override supplies the level as text, so no level file is needed. It holds just a canvas,
    // and the manager's object has to outlive the change by itself.
    world.resources().setOverride("Levels/Empty", R"({"objects": [{"name": "Canvas"}]})");
    ASSERT_TRUE(world.loadLevel("Empty"));
    EXPECT_EQ(SpriteManager::Instance(), sprites);
    // A count of one shows that neither the level load nor the repeated Instance() calls made a
    // second object.
    EXPECT_EQ(world.countObjectsNamed("SpriteManager"), 1u);
}

TEST_F(Pictures, PicturesComeOnceThroughTheResourceManager) {
    if (!haveArt()) GTEST_SKIP() << "this build draws no art";
    SpriteManager& sprites = *SpriteManager::Instance();
    // Index 2 is card back 3, the same picture that is asked for by path below.
    const auto& back = sprites.ListCardBack()[2];
    ASSERT_NE(back->texture, nullptr);
    EXPECT_EQ(back, MyResourceManager::LoadSprite(SpriteManager::cardBackPath(3)));  // the cached one
    EXPECT_EQ(back->texture->width, 200);
}

TEST(PicturesMissing, AMissingPictureKeepsItsPlaceAndDrawsNothing) {
    World world(platform::WorldConfig{GINRUMMY_ASSETS_DIR});  // the authored data only: no pictures
    LogCapture logs;
    SpriteManager& sprites = *SpriteManager::Instance();
    // The index is 1 * 13 + 10 = 23. The entry must exist even without its picture, or every later
    // index in the list would shift.
    const auto& face =
        sprites.ListCardHeart()[static_cast<size_t>(SpriteManager::faceIndex(2, CardName::JACK))];
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->path, "Sprites/Card_2/img_jack_HEARTS");
    EXPECT_EQ(face->name, "img_jack_HEARTS");
    EXPECT_EQ(face->texture, nullptr);
    world.stepFrames(6, 1.0f / 60);
    EXPECT_TRUE(logs.lines(LogLevel::Error).empty());  // not 270 complaints
    ASSERT_EQ(logs.lines(LogLevel::Info).size(), 1u);
    // The total is 5 backgrounds, 5 backs and 4 suits of 65 faces, which makes 270, all reported
    // in a single line.
    EXPECT_TRUE(logs.contains(LogLevel::Info, "270 of the 270 pictures are missing"));
}

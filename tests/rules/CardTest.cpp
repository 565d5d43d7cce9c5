/*
 * Checks a single card: its identity and value, its order, its meld colour, its two pictures, its
 * moves and its two-letter code. Most tests clone the shipped template into a fresh world with an
 * in-memory store, so style choices made in one test do not reach the next. The pictures follow a
 * chain from the stored choice through PlayerInfo and SpriteManager to the card, which listens for
 * later choices through OnChooseItem. Marker fields such as IsInGroup change nothing on screen
 * until a method such as setHightlight applies them.
 */
#include <gtest/gtest.h>

#include "Card.h"
#include "CardTemplate.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/TweenSystem.h"
#include "profile/PlayerInfo.h"
#include "profile/SpriteManager.h"

using platform::Vec3;

namespace {
struct CardFixture : ::testing::Test {
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    platform::GameObject* table = nullptr;

    CardFixture() {
        // The template can be cloned only once its component classes are known, so this comes
        // before any make().
        registerCardClasses();
        // The profile keeps the player's choice of styles in the world's store.
        world.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
        // The moves and turns are tweens, which advance only when these systems are installed and
        // the world's time is moved on.
        platform::installMotionSystems(world);
        table = world.createObject("CardGroup");
    }

    Card* make(CardName name, CardType type) { return cardFromTemplate(world, table, name, type); }
    // The child must exist, since the result of the lookup is used directly. Names are those of
    // the template's objects.
    static bool isActive(const Card* card, const char* child) {
        return card->gameObject()->findChild(child)->activeSelf();
    }
};
}  // namespace

TEST_F(CardFixture, IdentityAndDeadwoodValue) {
    struct Case {
        CardName name;
        int value;
    };
    // The cases lie on both sides of the point where value and rank part: nine counts 9, ten
    // counts 10, and the three ranks above it stay at 10.
    const Case cases[] = {{CardName::ACE, 1},  {CardName::TWO, 2},   {CardName::NINE, 9},
                          {CardName::TEN, 10}, {CardName::JACK, 10}, {CardName::QUEEN, 10},
                          {CardName::KING, 10}};
    for (const Case& c : cases) {
        Card* card = make(c.name, CardType::CLUBS);
        EXPECT_EQ(card->_CardValue, c.value) << card->code();
        EXPECT_EQ(card->NumberCardName, static_cast<int>(c.name));
        // Suits are numbered from 1 as hearts, diamonds, clubs, spades, so clubs is 3.
        EXPECT_EQ(card->NumberCardType, 3);
        EXPECT_EQ(card->IsInGroup, -1);
        EXPECT_EQ(card->CardGroup, 0);
    }
}

TEST_F(CardFixture, NaturalOrderIsSuitThenRank) {
    Card* kingOfHearts = make(CardName::KING, CardType::HEARTS);
    Card* aceOfDiamonds = make(CardName::ACE, CardType::DIAMONDS);
    Card* twoOfSpades = make(CardName::TWO, CardType::SPADE);
    // The order works as suit * 13 + rank. King of hearts is 13 + 13 = 26 and ace of diamonds 26 +
    // 1 = 27, hence -1; two of spades is 52 + 2 = 54, which is 27 above that ace.
    EXPECT_EQ(kingOfHearts->CompareTo(*aceOfDiamonds), -1);
    EXPECT_EQ(aceOfDiamonds->CompareTo(*kingOfHearts), 1);
    EXPECT_EQ(twoOfSpades->CompareTo(*aceOfDiamonds), 2 * 13 + 1);
    EXPECT_EQ(twoOfSpades->CompareTo(*twoOfSpades), 0);
}

TEST_F(CardFixture, MeldColourTintsTheOverlayAndTheResetClearsIt) {
    Card* card = make(CardName::FIVE, CardType::HEARTS);
    // The four colours are picked by IsInGroup from 0 to 3, so group 2 below shows the third one.
    ASSERT_EQ(card->meldColors().size(), 4u);
    EXPECT_FALSE(isActive(card, "img_hightlight"));
    platform::Color third;
    ASSERT_TRUE(platform::parseHtmlColor("#7FC129", third));
    // The marker is set first because setHightlight reads it to choose the colour.
    card->IsInGroup = 2;
    card->CardGroup = 2;
    card->setHightlight(true);
    EXPECT_TRUE(isActive(card, "img_hightlight"));
    EXPECT_EQ(card->shownColor(), third);

    // The drag flag and the handlers are filled in so that refresh has something to clear.
    // Checking them on a new card would prove nothing.
    card->setCanDrag(true);
    card->OnEventPointDown = [](Card*, platform::PointerEventData&) {};
    card->OnEventDrag = [](Card*, platform::PointerEventData&) {};
    card->OnEventPointUp = [](Card*, platform::PointerEventData&) {};
    card->refresh();
    EXPECT_EQ(card->IsInGroup, -1);
    EXPECT_EQ(card->CardGroup, 0);
    EXPECT_FALSE(card->mCanDrag);
    EXPECT_FALSE(card->OnEventPointDown);
    EXPECT_FALSE(card->OnEventDrag);
    EXPECT_FALSE(card->OnEventPointUp);
    EXPECT_FALSE(isActive(card, "img_hightlight"));
    EXPECT_FALSE(card->shownColor().has_value());

    card->changeColor(third);  // any colour but white shows the overlay
    EXPECT_TRUE(isActive(card, "img_hightlight"));
    // White stands for no tint, so it hides the overlay instead of painting it white.
    card->changeColor(platform::Color::white());
    EXPECT_FALSE(isActive(card, "img_hightlight"));
}

TEST_F(CardFixture, AColourIndexOutsideTheTableIsLoggedAndChangesNothing) {
    Card* card = make(CardName::FIVE, CardType::HEARTS);
    // A valid colour is put on first, so that the later checks can tell a kept colour from one
    // that was cleared.
    card->IsInGroup = 0;
    card->setHightlight(true);
    const auto before = card->shownColor();
    ASSERT_TRUE(before.has_value());
    // 4 is just past the last colour and -1 is the mark of a card in no meld. Callers must
    // therefore not ask for the meld colour of an unmelded card.
    for (int wrong : {4, -1}) {
        // Each pass has its own capture, so the message for 4 cannot satisfy the check for -1.
        platform::LogCapture capture;
        card->IsInGroup = wrong;
        card->setHightlight(true);
        EXPECT_TRUE(capture.contains(platform::LogLevel::Error, "5H Wrong value IsInGroup"));
        EXPECT_EQ(card->shownColor(), before);
    }
}

TEST_F(CardFixture, FaceDownHidesTheMeldColourAndFaceUpDoesNotRestoreIt) {
    Card* card = make(CardName::SEVEN, CardType::SPADE);
    card->showCardName(true);
    card->IsInGroup = 1;
    card->setHightlight(true);
    ASSERT_TRUE(card->shownColor().has_value());

    // Turning the card down clears the tint as well as changing the picture, because a colour on
    // the back would give away a meld.
    card->showCardName(false);
    EXPECT_FALSE(card->IsShowCard);
    EXPECT_FALSE(card->shownColor().has_value());
    EXPECT_EQ(card->shownSpritePath(), "Sprites/CardBack/img_card_back_1");
    card->showCardName(true);
    EXPECT_EQ(card->shownSpritePath(), "Sprites/Card_1/img_seven_SPADE");
    EXPECT_FALSE(card->shownColor().has_value());
    EXPECT_EQ(card->IsInGroup, 1);  // the marker stays; only the picture changed
}

TEST_F(CardFixture, InitShowsTheBackTurnsTheCardUprightAndTakesTheFreeStyles) {
    // The template is cloned without make(), which would call init at once and leave no chance to
    // disturb the card first.
    platform::GameObject* object = world.instantiate("Prefabs/UI/Card", table);
    Card* card = object->getComponent<Card>();
    // The angle and the black tint imitate a card left over from earlier use, and init has to undo
    // both.
    object->setLocalEulerAngles({0, 0, 40});
    object->findChild("imgMain")->getComponent<platform::Image>()->color = platform::Color::black();

    card->init(CardName::ACE, CardType::DIAMONDS);
    EXPECT_EQ(card->shownSpritePath(), "Sprites/CardBack/img_card_back_1");
    EXPECT_TRUE(card->IsShowCard);  // the deck builder turns it face down right after
    // The face is already loaded although the back is on display, so turning the card over only
    // has to swap the picture.
    EXPECT_EQ(card->mainSprite()->path, "Sprites/Card_1/img_ace_DIAMONDS");
    EXPECT_EQ(card->mainSprite()->name, "img_ace_DIAMONDS");
    EXPECT_EQ(card->backSprite()->path, "Sprites/CardBack/img_card_back_1");
    EXPECT_EQ(object->localEulerAngles(), Vec3(0, 0, 0));
    EXPECT_EQ(object->findChild("imgMain")->getComponent<platform::Image>()->color, platform::Color::white());
    EXPECT_EQ(card->RectTrans(), object);
    EXPECT_EQ(card->RectTrans()->size(), platform::Vec2(150, 210));
}

TEST_F(CardFixture, AStyleChoiceReachesTheCardsOfTheRoundAtOnce) {
    PlayerInfo& profile = *PlayerInfo::Instance();
    // make() already calls init, so both cards have subscribed before any style is chosen.
    Card* faceUp = make(CardName::QUEEN, CardType::CLUBS);
    Card* faceDown = make(CardName::TWO, CardType::HEARTS);
    faceUp->showCardName(true);
    faceDown->showCardName(false);
    faceUp->init(CardName::QUEEN, CardType::CLUBS);  // a reused card is initialised again
    faceUp->showCardName(true);
    EXPECT_EQ(profile.OnChooseItem.size(), 2u);  // one subscription per card, however often it is dealt

    // The player picks another face on the table: the face-up card changes at once, the face-down one
    // keeps its back and shows the new face when it is turned.
    profile.chooseItem(TypeItem::CARD_FACE, 3);
    EXPECT_EQ(faceUp->shownSpritePath(), "Sprites/Card_3/img_queen_CLUBS");
    // The card must share the manager's own picture, so the objects are compared and not only
    // their paths.
    EXPECT_EQ(faceUp->mainSprite(),
              SpriteManager::Instance()->ListClubs()[SpriteManager::faceIndex(3, CardName::QUEEN)]);
    EXPECT_EQ(faceDown->shownSpritePath(), "Sprites/CardBack/img_card_back_1");
    profile.chooseItem(TypeItem::CARD_BACK, 2);
    EXPECT_EQ(faceDown->shownSpritePath(), "Sprites/CardBack/img_card_back_2");
    EXPECT_EQ(faceUp->backSprite()->path, "Sprites/CardBack/img_card_back_2");
    faceDown->showCardName(true);
    EXPECT_EQ(faceDown->shownSpritePath(), "Sprites/Card_3/img_two_HEARTS");

    // With nothing chosen the pictures stay as they are.
    for (int item = 1; item <= 5; ++item) {
        // These writes go straight to the store and raise no event, so the cards notice nothing
        // until the next chooseItem.
        world.preferences()->setInt(PlayerInfo::chooseKey(TypeItem::CARD_FACE, item), 0);
        world.preferences()->setInt(PlayerInfo::chooseKey(TypeItem::CARD_BACK, item), 0);
    }
    profile.chooseItem(TypeItem::BG, 4);  // any choice makes the cards look again
    EXPECT_EQ(faceUp->shownSpritePath(), "Sprites/Card_3/img_queen_CLUBS");
    EXPECT_EQ(faceUp->backSprite()->path, "Sprites/CardBack/img_card_back_2");

    world.destroy(faceUp->gameObject());
    // Destruction is deferred until this flush, after which the card's subscription must be gone,
    // or a later choice would call a card that no longer exists.
    world.flushDestroyed();
    // The one left belongs to the face-down card.
    EXPECT_EQ(profile.OnChooseItem.size(), 1u);
}

TEST(CardStyles, ACardTakesTheStylesStoredInAnEarlierRun) {
    registerCardClasses();
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    world.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
    // The choices must be stored before the card is made, since init reads them. Item 1 is what
    // cards show by default, so it is switched off explicitly and only items 4 and 5 remain
    // chosen.
    world.preferences()->setInt("choose_CARD_FACE_1", 0);
    world.preferences()->setInt("choose_CARD_FACE_4", 1);
    world.preferences()->setInt("choose_CARD_BACK_1", 0);
    world.preferences()->setInt("choose_CARD_BACK_5", 1);
    Card* card = cardFromTemplate(world, world.createObject("CardGroup"), CardName::KING, CardType::SPADE);
    // No chooseItem is called here, so these pictures can only come from what init read out of the
    // store.
    EXPECT_EQ(card->shownSpritePath(), "Sprites/CardBack/img_card_back_5");
    card->showCardName(true);
    EXPECT_EQ(card->shownSpritePath(), "Sprites/Card_4/img_king_SPADE");
}

TEST_F(CardFixture, TheOutlineMarksACardOfferedToTheHuman) {
    // The outline is a separate child from the meld overlay, so a card can be marked for the
    // player without belonging to a group.
    Card* card = make(CardName::NINE, CardType::DIAMONDS);
    EXPECT_FALSE(isActive(card, "imgOutline"));
    card->hightlightForPlayer(true);
    EXPECT_TRUE(card->IsHightLightPlayer);
    EXPECT_TRUE(isActive(card, "imgOutline"));
    card->hightlightForPlayer(false);
    EXPECT_FALSE(card->IsHightLightPlayer);
    EXPECT_FALSE(isActive(card, "imgOutline"));
}

TEST_F(CardFixture, ACardWithoutImagesKeepsItsStateAndIgnoresPictureChanges) {
    // Only the Card component is added, with none of the template's children, so every picture
    // lookup finds nothing.
    auto* card = world.createObject("bare", table)->addComponent<Card>();
    card->init(CardName::FOUR, CardType::CLUBS);
    platform::LogCapture capture;
    card->IsInGroup = 0;
    // Group 0 is a valid colour, so a logged error here could come only from the missing image.
    card->setHightlight(true);
    card->showCardName(false);
    card->hightlightForPlayer(true);
    EXPECT_FALSE(card->shownColor().has_value());
    EXPECT_EQ(card->shownSpritePath(), "");
    EXPECT_FALSE(card->IsShowCard);
    EXPECT_TRUE(card->IsHightLightPlayer);
    EXPECT_TRUE(capture.lines(platform::LogLevel::Error).empty());
    // Nothing to show, so nothing asked of the profile (the analysis command stays quiet).
    EXPECT_EQ(world.findInstance<PlayerInfo>(), nullptr);
}

TEST_F(CardFixture, TweenedMovesReachTheirEndsAndAStopLeavesTheCardWhereItIs) {
    Card* card = make(CardName::KING, CardType::SPADE);
    platform::GameObject* object = card->gameObject();
    card->moveLocalTo({300, -180, 0}, 0.2f);
    card->rotateLocalTo({0, 0, -22.5f}, 0.2f);
    card->scaleTo({0.7f, 0.7f, 0.7f}, 0.2f);
    // 0.25 seconds is longer than the 0.2 of the tweens, so all three have ended. Position and
    // scale are compared exactly, because a finished tween must land on its target.
    world.advance(0.25);
    EXPECT_EQ(object->localPosition(), Vec3(300, -180, 0));
    // Angles read back between 0 and 360, so -22.5 appears as 337.5.
    EXPECT_NEAR(object->localEulerAngles().z, 337.5f, 1e-3);  // turned the short way
    EXPECT_EQ(object->localScale(), Vec3(0.7f, 0.7f, 0.7f));

    card->moveLocalTo({0, 0, 0}, 1.0f);
    // After 0.3 of a one-second move the card is somewhere between 300 and 0. The test checks only
    // that range and so does not depend on the easing.
    world.advance(0.3);
    card->forceStopMove();
    const Vec3 stopped = object->localPosition();
    EXPECT_GT(stopped.x, 0);
    EXPECT_LT(stopped.x, 300);
    // Another full second would cover the 0.7 left of the move, so an unchanged position shows
    // that the tween is gone and not just paused.
    world.advance(1.0);
    EXPECT_EQ(object->localPosition(), stopped);
    EXPECT_TRUE(world.system<platform::TweenSystem>()->tweensOf(object).empty());
}

TEST(CardCode, ReadsRankThenSuit) {
    // Ten is written T, which keeps every code at two characters, and lower case is accepted as
    // well.
    EXPECT_EQ(parseCardCode("5H"), (CardCode{CardName::FIVE, CardType::HEARTS}));
    EXPECT_EQ(parseCardCode("TD"), (CardCode{CardName::TEN, CardType::DIAMONDS}));
    EXPECT_EQ(parseCardCode("ks"), (CardCode{CardName::KING, CardType::SPADE}));
    EXPECT_EQ(parseCardCode("AC"), (CardCode{CardName::ACE, CardType::CLUBS}));
    // These fail for different reasons: too short, ten or ace written as a number, an unknown
    // suit, the letters swapped, or a character too many.
    for (const char* bad : {"", "5", "10H", "1H", "5X", "H5", "5HH"})
        EXPECT_FALSE(parseCardCode(bad).has_value()) << bad;
    EXPECT_EQ(cardCodeText(CardName::QUEEN, CardType::CLUBS), "QC");
    // Without a rank the whole text becomes question marks, even though the suit is valid.
    EXPECT_EQ(cardCodeText(CardName::NONE, CardType::CLUBS), "??");
}

#include <gtest/gtest.h>

#include "Card.h"
#include "CardStyleSource.h"
#include "CardTemplate.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/motion/TweenSystem.h"

using platform::Vec3;

namespace {
struct CardFixture : ::testing::Test {
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    platform::GameObject* table = nullptr;

    CardFixture() {
        registerCardClasses();
        platform::installMotionSystems(world);
        table = world.createObject("CardGroup");
    }

    Card* make(CardName name, CardType type) { return cardFromTemplate(world, table, name, type); }
    static bool isActive(const Card* card, const char* child) {
        return card->gameObject()->findChild(child)->activeSelf();
    }
};

// A choice of styles the player might have made; ChosenCardFace/Back 0 means none chosen.
struct ChosenStyles : CardStyleSource {
    int face = 1;
    int back = 1;
    int ChosenCardFace() const override { return face; }
    int ChosenCardBack() const override { return back; }
};
}  // namespace

TEST_F(CardFixture, IdentityAndDeadwoodValue) {
    struct Case {
        CardName name;
        int value;
    };
    const Case cases[] = {{CardName::ACE, 1},  {CardName::TWO, 2},   {CardName::NINE, 9},
                          {CardName::TEN, 10}, {CardName::JACK, 10}, {CardName::QUEEN, 10},
                          {CardName::KING, 10}};
    for (const Case& c : cases) {
        Card* card = make(c.name, CardType::CLUBS);
        EXPECT_EQ(card->_CardValue, c.value) << card->code();
        EXPECT_EQ(card->NumberCardName, static_cast<int>(c.name));
        EXPECT_EQ(card->NumberCardType, 3);
        EXPECT_EQ(card->IsInGroup, -1);
        EXPECT_EQ(card->CardGroup, 0);
    }
}

TEST_F(CardFixture, NaturalOrderIsSuitThenRank) {
    Card* kingOfHearts = make(CardName::KING, CardType::HEARTS);
    Card* aceOfDiamonds = make(CardName::ACE, CardType::DIAMONDS);
    Card* twoOfSpades = make(CardName::TWO, CardType::SPADE);
    EXPECT_EQ(kingOfHearts->CompareTo(*aceOfDiamonds), -1);
    EXPECT_EQ(aceOfDiamonds->CompareTo(*kingOfHearts), 1);
    EXPECT_EQ(twoOfSpades->CompareTo(*aceOfDiamonds), 2 * 13 + 1);
    EXPECT_EQ(twoOfSpades->CompareTo(*twoOfSpades), 0);
}

TEST_F(CardFixture, MeldColourTintsTheOverlayAndTheResetClearsIt) {
    Card* card = make(CardName::FIVE, CardType::HEARTS);
    ASSERT_EQ(card->meldColors().size(), 4u);
    EXPECT_FALSE(isActive(card, "img_hightlight"));
    platform::Color third;
    ASSERT_TRUE(platform::parseHtmlColor("#7FC129", third));
    card->IsInGroup = 2;
    card->CardGroup = 2;
    card->setHightlight(true);
    EXPECT_TRUE(isActive(card, "img_hightlight"));
    EXPECT_EQ(card->shownColor(), third);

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
    card->changeColor(platform::Color::white());
    EXPECT_FALSE(isActive(card, "img_hightlight"));
}

TEST_F(CardFixture, AColourIndexOutsideTheTableIsLoggedAndChangesNothing) {
    Card* card = make(CardName::FIVE, CardType::HEARTS);
    card->IsInGroup = 0;
    card->setHightlight(true);
    const auto before = card->shownColor();
    ASSERT_TRUE(before.has_value());
    for (int wrong : {4, -1}) {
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
    platform::GameObject* object = world.instantiate("Prefabs/UI/Card", table);
    Card* card = object->getComponent<Card>();
    object->setLocalEulerAngles({0, 0, 40});
    object->findChild("imgMain")->getComponent<platform::Image>()->color = platform::Color::black();

    card->init(CardName::ACE, CardType::DIAMONDS);
    EXPECT_EQ(card->shownSpritePath(), "Sprites/CardBack/img_card_back_1");
    EXPECT_TRUE(card->IsShowCard);  // the deck builder turns it face down right after
    EXPECT_EQ(card->mainSprite()->path, "Sprites/Card_1/img_ace_DIAMONDS");
    EXPECT_EQ(card->mainSprite()->name, "img_ace_DIAMONDS");
    EXPECT_EQ(card->backSprite()->path, "Sprites/CardBack/img_card_back_1");
    EXPECT_EQ(object->localEulerAngles(), Vec3(0, 0, 0));
    EXPECT_EQ(object->findChild("imgMain")->getComponent<platform::Image>()->color, platform::Color::white());
    EXPECT_EQ(card->RectTrans(), object);
    EXPECT_EQ(card->RectTrans()->size(), platform::Vec2(150, 210));
}

TEST_F(CardFixture, AStyleChoiceReachesTheCardsOfTheRoundAtOnce) {
    ChosenStyles styles;
    CardStyleSource::Install(&styles);
    Card* faceUp = make(CardName::QUEEN, CardType::CLUBS);
    Card* faceDown = make(CardName::TWO, CardType::HEARTS);
    faceUp->showCardName(true);
    faceDown->showCardName(false);
    faceUp->init(CardName::QUEEN, CardType::CLUBS);  // a reused card is initialised again
    faceUp->showCardName(true);
    EXPECT_EQ(styles.OnChangeCardStyle.size(), 2u);  // one subscription per card, however often it is dealt

    styles.face = 3;
    styles.back = 2;
    styles.OnChangeCardStyle();
    EXPECT_EQ(faceUp->shownSpritePath(), "Sprites/Card_3/img_queen_CLUBS");
    EXPECT_EQ(faceDown->shownSpritePath(), "Sprites/CardBack/img_card_back_2");
    faceDown->showCardName(true);
    EXPECT_EQ(faceDown->shownSpritePath(), "Sprites/Card_3/img_two_HEARTS");

    // With nothing chosen the pictures stay as they are.
    styles.face = 0;
    styles.back = 0;
    styles.OnChangeCardStyle();
    EXPECT_EQ(faceUp->shownSpritePath(), "Sprites/Card_3/img_queen_CLUBS");
    EXPECT_EQ(faceUp->backSprite()->path, "Sprites/CardBack/img_card_back_2");

    world.destroy(faceUp->gameObject());
    world.flushDestroyed();
    EXPECT_EQ(styles.OnChangeCardStyle.size(), 1u);
    CardStyleSource::Install(nullptr);
}

TEST_F(CardFixture, TheOutlineMarksACardOfferedToTheHuman) {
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
    auto* card = world.createObject("bare", table)->addComponent<Card>();
    card->init(CardName::FOUR, CardType::CLUBS);
    platform::LogCapture capture;
    card->IsInGroup = 0;
    card->setHightlight(true);
    card->showCardName(false);
    card->hightlightForPlayer(true);
    EXPECT_FALSE(card->shownColor().has_value());
    EXPECT_EQ(card->shownSpritePath(), "");
    EXPECT_FALSE(card->IsShowCard);
    EXPECT_TRUE(card->IsHightLightPlayer);
    EXPECT_TRUE(capture.lines(platform::LogLevel::Error).empty());
}

TEST_F(CardFixture, TweenedMovesReachTheirEndsAndAStopLeavesTheCardWhereItIs) {
    Card* card = make(CardName::KING, CardType::SPADE);
    platform::GameObject* object = card->gameObject();
    card->moveLocalTo({300, -180, 0}, 0.2f);
    card->rotateLocalTo({0, 0, -22.5f}, 0.2f);
    card->scaleTo({0.7f, 0.7f, 0.7f}, 0.2f);
    world.advance(0.25);
    EXPECT_EQ(object->localPosition(), Vec3(300, -180, 0));
    EXPECT_NEAR(object->localEulerAngles().z, 337.5f, 1e-3);  // turned the short way
    EXPECT_EQ(object->localScale(), Vec3(0.7f, 0.7f, 0.7f));

    card->moveLocalTo({0, 0, 0}, 1.0f);
    world.advance(0.3);
    card->forceStopMove();
    const Vec3 stopped = object->localPosition();
    EXPECT_GT(stopped.x, 0);
    EXPECT_LT(stopped.x, 300);
    world.advance(1.0);
    EXPECT_EQ(object->localPosition(), stopped);
    EXPECT_TRUE(world.system<platform::TweenSystem>()->tweensOf(object).empty());
}

TEST(CardCode, ReadsRankThenSuit) {
    EXPECT_EQ(parseCardCode("5H"), (CardCode{CardName::FIVE, CardType::HEARTS}));
    EXPECT_EQ(parseCardCode("TD"), (CardCode{CardName::TEN, CardType::DIAMONDS}));
    EXPECT_EQ(parseCardCode("ks"), (CardCode{CardName::KING, CardType::SPADE}));
    EXPECT_EQ(parseCardCode("AC"), (CardCode{CardName::ACE, CardType::CLUBS}));
    for (const char* bad : {"", "5", "10H", "1H", "5X", "H5", "5HH"})
        EXPECT_FALSE(parseCardCode(bad).has_value()) << bad;
    EXPECT_EQ(cardCodeText(CardName::QUEEN, CardType::CLUBS), "QC");
    EXPECT_EQ(cardCodeText(CardName::NONE, CardType::CLUBS), "??");
}

TEST(CardPictures, PathsNameTheRankInLowerCaseAndTheSuitAsDeclared) {
    EXPECT_EQ(cardFaceSpritePath(1, CardName::ACE, CardType::DIAMONDS), "Sprites/Card_1/img_ace_DIAMONDS");
    EXPECT_EQ(cardFaceSpritePath(5, CardName::KING, CardType::SPADE), "Sprites/Card_5/img_king_SPADE");
    EXPECT_EQ(cardFaceSpritePath(3, CardName::TEN, CardType::HEARTS), "Sprites/Card_3/img_ten_HEARTS");
    EXPECT_EQ(cardBackSpritePath(4), "Sprites/CardBack/img_card_back_4");
}

#include <gtest/gtest.h>

#include "Card.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {
struct CardFixture : ::testing::Test {
    platform::World world;

    Card* make(CardName name, CardType type) {
        auto* card = world.createObject("card")->addComponent<Card>();
        card->init(name, type);
        return card;
    }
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

TEST_F(CardFixture, MeldColourFollowsTheMarkerAndTheResetClearsIt) {
    Card* card = make(CardName::FIVE, CardType::HEARTS);
    ASSERT_EQ(card->meldColors().size(), 4u);
    platform::Color third;
    ASSERT_TRUE(platform::parseHtmlColor("#7FC129", third));
    card->IsInGroup = 2;
    card->CardGroup = 2;
    card->setHightlight(true);
    EXPECT_EQ(card->shownColor(), third);

    card->refresh();
    EXPECT_EQ(card->IsInGroup, -1);
    EXPECT_EQ(card->CardGroup, 0);
    EXPECT_FALSE(card->shownColor().has_value());
}

TEST_F(CardFixture, AColourIndexOutsideTheTableIsLoggedAndChangesNothing) {
    Card* card = make(CardName::FIVE, CardType::HEARTS);
    card->IsInGroup = 0;
    card->setHightlight(true);
    const auto before = card->shownColor();
    for (int wrong : {4, -1}) {
        platform::LogCapture capture;
        card->IsInGroup = wrong;
        card->setHightlight(true);
        EXPECT_TRUE(capture.contains(platform::LogLevel::Error, " Wrong value IsInGroup"));
        EXPECT_EQ(card->shownColor(), before);
    }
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

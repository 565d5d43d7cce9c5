// The two seat layouts as the game screen places them: each seat finds its ring, its bubble and its
// widgets, and the human's sort button sorts the hand when a person taps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardList.h"

#include "DrivenTable.h"

namespace {

std::string text(const CardList& cards) {
    std::string result;
    for (const Card* card : cards)
        result += (result.empty() ? "" : " ") + card->code();
    return result;
}

TEST(SeatTemplates, TheGameScreenPlacesBothSeatsWithTheirWidgets) {
    DrivenTable table(GameType::KNOCK_GIN);
    struct Case {
        const char* place;
        BasePlayer* seat;
    };
    for (const Case& c : {Case{"Player1", table.human}, Case{"Player2", table.computer}}) {
        SCOPED_TRACE(c.place);
        platform::GameObject* place = table.screen->findChild(c.place);
        ASSERT_TRUE(place);
        // The human's seat is the template's own; the computer's template seat made way for the timed one.
        EXPECT_EQ(place->getComponent<BasePlayer>(), c.seat);
        EXPECT_TRUE(c.seat->mImgOutlinePlayer);
        auto* bubble = dynamic_cast<AIMessage*>(c.seat->mAIMessController.get());
        ASSERT_TRUE(bubble);
        EXPECT_TRUE(bubble->mTextMess);
        EXPECT_TRUE(place->findDescendant("txtCardPoint"));
        for (const bool bound :
             {static_cast<bool>(c.seat->mTextPointToKnock), static_cast<bool>(c.seat->mTextPlayerName),
              static_cast<bool>(c.seat->mTextTotalPlayerCoin), static_cast<bool>(c.seat->mImgPlayerAvatar),
              static_cast<bool>(c.seat->mDummyCardGroup)})
            EXPECT_TRUE(bound);
        // The ring and the bubble never catch a touch meant for the cards.
        EXPECT_EQ(table.driver.catchesTouches(std::string(c.place) + "/imgOutlinePlayer"), false);
        EXPECT_EQ(table.driver.catchesTouches(std::string(c.place) + "/imgMessBox"), false);
    }
    EXPECT_TRUE(table.human->mBtnSort);
    EXPECT_FALSE(table.screen->findChild("Player2")->findDescendant("btnSort"));
    // The points text reads points over the target at once.
    EXPECT_EQ(table.human->mTextPointToKnock->text, "0/100");
}

TEST(SeatTemplates, TheSortButtonGroupsTheHandIntoMelds) {
    DrivenTable table(GameType::KNOCK_GIN);
    table.deal("9C 2H KD 3H TC 5S 4H 5D JC 5C", "AS 2S 3S 4D 6D 8D TD QD KH KC", "QS");
    ASSERT_TRUE(table.driver.tap("Player1/btnSort"));
    table.driver.advance(0.5);
    EXPECT_EQ(text(table.human->ListCard()), "9C TC JC 5D 5C 5S 2H 3H 4H KD");
    // Once the round is over the button does nothing.
    table.deal("9C 2H KD 3H TC 5S 4H 5D JC 5C", "AS 2S 3S 4D 6D 8D TD QD KH KC", "QS");
    table.human->showCardEndGame();
    table.driver.tap("Player1/btnSort");
    EXPECT_EQ(text(table.human->ListCard()), "9C 2H KD 3H TC 5S 4H 5D JC 5C");
}

}  // namespace

namespace {
// The melds the hand records, each group's cards by suit then rank, the groups sorted. A re-colouring
// after a layout (as a drop in the fan makes) records each card twice.
std::vector<std::string> recorded(const CardGroups& groups) {
    std::vector<std::string> texts;
    for (CardList group : groups) {
        cardlist::removeRepeats(group);
        BasePlayer::sortTheSameType(group);
        texts.push_back(text(group));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}
}  // namespace

TEST(SeatTemplates, TheBestButtonFollowsTheSwitchAndLaysTheHandOutAtItsLeastDeadwood) {
    DrivenTable table(GameType::KNOCK_GIN);
    PlayerInfo& profile = *PlayerInfo::Instance();
    // Eleven cards, the discard phase. Sort takes the run 5H ... 8H whole and leaves 8D 8C; the best
    // splits it, and may knock.
    table.deal("5H 8D 2C 6H KS 8C 2D 7H 2S 8H QS", "AS 3S 4D 6D 9D AC 5C 7C 9S JD", "JH");
    EXPECT_FALSE(table.driver.isActive("Player1/btnBest"));  // off by default
    profile.ShowBestArrangement(true);
    EXPECT_TRUE(table.driver.isActive("Player1/btnBest"));  // the table follows the switch at once

    ASSERT_TRUE(table.human->CanRemoveCard);
    ASSERT_TRUE(table.driver.tap("Player1/btnSort"));
    table.driver.advance(0.5);
    EXPECT_EQ(table.human->checkPoint(true), 26);
    EXPECT_FALSE(table.driver.isActive("btnKnock"));

    ASSERT_TRUE(table.driver.tap("Player1/btnBest"));
    table.driver.advance(0.5);
    EXPECT_EQ(recorded(table.human->ListManual()),
              (std::vector<std::string>{"2D 2C 2S", "5H 6H 7H", "8H 8D 8C"}));
    EXPECT_EQ(table.human->checkPoint(true), 10);
    EXPECT_EQ(table.human->checkPoint(false), 20);
    EXPECT_TRUE(table.driver.isActive("btnKnock"));  // re-evaluated as after a drag
    EXPECT_FALSE(table.driver.isActive("btnGin"));

    profile.ShowBestArrangement(false);
    EXPECT_FALSE(table.driver.isActive("Player1/btnBest"));
    // Once the round is over it does nothing, shown or not.
    profile.ShowBestArrangement(true);
    table.deal("5H 8D 2C 6H KS 8C 2D 7H 2S 8H QS", "AS 3S 4D 6D 9D AC 5C 7C 9S JD", "JH");
    table.human->showCardEndGame();
    table.driver.tap("Player1/btnBest");
    EXPECT_EQ(text(table.human->ListCard()), "5H 8D 2C 6H KS 8C 2D 7H 2S 8H QS");
}

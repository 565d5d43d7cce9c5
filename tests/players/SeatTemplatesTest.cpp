// The two seat layouts as the game screen places them: each seat finds its ring, its bubble and its
// widgets, and the human's sort button sorts the hand when a person taps it.
#include <gtest/gtest.h>

#include <string>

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

// The card table in the player's chosen felt, card back and card face set, from the first deal on.
#include "TableScreen.h"
#include "platform/ui/Image.h"
#include "profile/SpriteManager.h"

namespace {

using TableStyles = TableScreen;

std::string feltOf(platform::headless::Driver& driver) {
    return driver.spriteOf("GameScene/imgBgGame").value_or("(none)");
}

// Every card in the human's fan shows the face set's picture, every stock card the back.
void expectCardsIn(BaseGameRule& rule, int faceSet, int back) {
    for (const Card* card : rule.mPlayer1->ListCard())
        EXPECT_EQ(card->shownSpritePath(),
                  SpriteManager::cardFacePath(faceSet, card->_CardName, card->_CardType));
    for (const Card* card : rule.mListCardOnBoard)
        EXPECT_EQ(card->shownSpritePath(), SpriteManager::cardBackPath(back));
}

TEST_F(TableStyles, AFreshProfileDealsInTheFreeStylesAndALaterChoiceShowsAtTheNextTable) {
    EXPECT_EQ(feltOf(*driver), SpriteManager::backgroundPath(1));
    expectCardsIn(*rule(), 1, 1);

    // Chosen while a match runs (as the menu's shop would): the purple felt, back 2, face set 3.
    profile().chooseItem(TypeItem::BG, 4);
    profile().chooseItem(TypeItem::CARD_BACK, 2);
    profile().chooseItem(TypeItem::CARD_FACE, 3);
    driver->step();
    EXPECT_EQ(feltOf(*driver), SpriteManager::backgroundPath(4));  // the felt follows at once
    ASSERT_TRUE(leaveThroughThePauseDialog());
    ASSERT_TRUE(waitForDeal());
    EXPECT_EQ(feltOf(*driver), SpriteManager::backgroundPath(4));
    expectCardsIn(*rule(), 3, 2);
}

}  // namespace

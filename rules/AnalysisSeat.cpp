/*
 * Copies a hand in and colours its cards by index; the layout override notes the time in place of
 * moving the card.
 */
#include "AnalysisSeat.h"

void AnalysisSeat::holdCards(const CardList& cards) {
    mListCard = cards;
    mIsEndGame = false;
    setAllPosition(0);
}

void AnalysisSeat::recolourHand() {
    mGroupColor = 0;
    for (size_t i = 0; i < mListCard.size(); ++i)
        checkHightlightCard(mListCard[i], static_cast<int>(i));
}

void AnalysisSeat::setPositionByIndex(Card* card, int index, float time) {
    checkHightlightCard(card, index);
    mLastLayoutTime = time;
}

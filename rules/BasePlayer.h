#pragma once

#include "Card.h"
#include "CardList.h"
#include "platform/Component.h"

// A seat at the table: the human's and the computer's seats derive from it. This part of the seat owns
// the hand and its analysis: it splits the cards into melds and deadwood (greedy and fixed: the melds
// the hand already shows stay and may grow, then runs are taken first, each run whole, then sets from
// what is left), counts the deadwood, lays the hand out with the melds on the left and colours each meld
// the hand shows.
class BasePlayer : public platform::Component {
  public:
    // Full analysis of the hand: reorders it (melds first, deadwood by rank), lays it out over 0.2
    // seconds and re-colours it. isEndGame: the round is over for this seat.
    void sortCard(bool isEndGame);
    // The same analysis on a copy of the hand; fills the analysed groups and the deadwood only.
    void virtualSortCard();
    // The deadwood total of a fresh analysis; exceptLast: less the highest deadwood value (the card
    // that would be discarded).
    int checkPoint(bool exceptLast);
    // The deadwood total of the cards the hand shows outside its coloured melds, without analysis.
    int checkPointWithNotSort(bool exceptLast);
    // The knocking seat's end-of-round layout: the cards the opponent laid off (already in the hand)
    // join the melds they fit; no new meld is searched among the deadwood.
    void sortExceptDeadWood(CardList receiveCard);
    // The colouring pass for the card at `index` of the hand.
    void checkHightlightCard(Card* card, int index);
    // Orders the analysed groups, and the cards inside sets, for the layout.
    void forceSortListGroupOrder();
    // Moves every run (sortStraight) or set (sortTrip) of `source` into `listGroup`.
    void sortStraight(CardList& source, CardGroups& listGroup);
    void sortTrip(CardList& source, CardGroups& listGroup);
    static void sortTheSameType(CardList& list);  // suit, then rank
    static void sortTheSameName(CardList& list);  // rank, then suit
    // Takes a discarded card out of the hand, the manual groups and the analysed groups.
    void removeOddCard(Card* card);

    // The last analysis' groups with repeats removed inside each group.
    const CardGroups& ListGroupAfterSort();
    // The hand less every analysed group card, in hand order.
    CardList ListOddAfterSort();
    // The hand less every card of the manual groups, in hand order.
    CardList ListOddManual() const;
    const CardGroups& ListManual() const { return mListManual; }
    const CardList& ListCard() const { return mListCard; }

    // Lays the whole hand out; rebuilds the manual groups through the colouring pass.
    void setAllPosition(float time);

  protected:
    // Places the card at position `index` of the hand. Every seat runs the colouring pass
    // (checkHightlightCard) for the card first, then places it.
    virtual void setPositionByIndex(Card* card, int index, float time) = 0;

    CardList mListCard;         // the hand, left to right on screen
    CardGroups mListManual;     // the melds the hand shows, one list per meld colour
    CardGroups mListGroupCard;  // the melds of the last analysis
    CardList mListOdd;          // the deadwood of the last analysis
    CardList mListCardVirtual;  // the copy of the hand the analysis without layout works on
    int mGroupColor = 0;        // the colour the colouring pass gives to the next new meld
    bool mIsEndGame = false;    // the round is over for this seat

  private:
    // Groups are recycled so the analysis allocates nothing once it has run a few times.
    CardList& appendGroup(CardGroups& groups);
    void clearGroups(CardGroups& groups);
    // The manual groups, from the last to the first, as new analysed groups; their cards leave `hand`.
    void copyManualGroups(CardList& hand, bool lastToFirst);
    // Grows the groups [0, count) of mListGroupCard with the cards of `source`, in manual order.
    void extendManualGroups(size_t count, bool lastToFirst, CardList& source);
    void extendGroup(CardList& group, CardList& source);
    // Moves the runs or the sets of `source` into `listGroup`.
    void takeMelds(CardList& source, CardGroups& listGroup, bool runs);
    int deadwoodTotal(const CardList& deadwood, bool exceptLast) const;

    CardGroups mSpareGroups;
    CardList mScratch;
};

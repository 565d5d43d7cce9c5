#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Card.h"
#include "CardList.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "profile/PlayerInfo.h"

// A seat at the table: the human's and the computer's seats derive from it. The seat holds a hand of
// cards and its analysis, its match points, the flags of the turn phase it is in and the widgets that
// show it, and asks the round controller to act through its callbacks. The controller drives it with
// the turn operations and hands it cards.
//
// The analysis (BasePlayer.cpp) splits the cards into melds and deadwood (greedy and fixed: the melds
// the hand already shows stay and may grow, then runs are taken first, each run whole, then sets from
// what is left), counts the deadwood, lays the hand out with the melds on the left and colours each meld
// the hand shows. The rest of the seat is in BasePlayerSeat.cpp.
class BasePlayer : public platform::Component {
  public:
    ~BasePlayer() override;

    // Requests to the round controller. OnRemoveCard: the seat discards the card, already out of its hand.
    platform::Event<Card*> OnRemoveCard;
    platform::Event<> OnRequestEndGame;  // knock, gin or big gin: the controller tells which from the hand
    platform::Event<> OnRequestCardOnBoard;  // the top card of the stock
    platform::Event<> OnRequestCardRecycle;  // the top card of the discard pile
    // Stored by inFirstTurn: true when the seat passed on the up-card, false when it took it.
    platform::Callback<bool> OnCallbackFirstTurnIsPass;

    // Turn phase: draw (CanSelectCard), discard (CanRemoveCard), the up-card offer of the first turn.
    bool CanSelectCard = false;
    bool CanRemoveCard = false;
    bool IsFirstTurn = false;
    bool IsLastWin = false;   // won the last round: the other seat moves first in the next
    int CurrentPoint = 0;     // points in the current match
    int TotalCardInHand = 0;  // the number of cards the layout spreads the hand for

    // Layout settings, read by the seats' layouts; the layout data may change them.
    float _CARD_DISTANCE_ = 100;            // horizontal spacing of the cards
    float _RATIO_Y_POSITION_ = 4;           // how far the fan's outer cards drop
    float _RATIO_MAIN_PING_POSITION_ = 35;  // how far a touched card rises
    float _RATIO_SUB_PING_POSITION_ = 25;   // how far its neighbours rise

    // Widgets, from the seat's layout data.
    platform::Ref<platform::Text> mTextPointToKnock;  // points over target: "37/100"
    platform::Ref<platform::Text> mTextPlayerName;
    platform::Ref<platform::Text> mTextTotalPlayerCoin;
    platform::Ref<platform::Image> mImgPlayerAvatar;
    platform::Ref<platform::GameObject> mDummyCardGroup;  // its local height is the hand's row height
    // Found when the seat is created: the ring of the seat whose turn it is ("imgOutlinePlayer") and the
    // speech bubble ("imgMessBox", a component that is a SeatBubble).
    platform::Ref<platform::Image> mImgOutlinePlayer;
    platform::Ref<platform::Component> mAIMessController;
    // The stock's and the discard pile's rectangles, given by the controller.
    platform::Ref<platform::GameObject> mRectBoard;
    platform::Ref<platform::GameObject> mRectRecycle;

    // Taps and touches on the table, forwarded by the controller to both seats.
    virtual void onPointerClick(platform::PointerEventData& eventData) = 0;
    virtual void onPointerDown(platform::PointerEventData& eventData) = 0;
    virtual void onDrag(platform::PointerEventData& eventData) = 0;
    virtual void onPointerUp(platform::PointerEventData& eventData) = 0;
    // The ring around the avatar is shown exactly while isHightLight.
    virtual void hightlightAvatar(bool isHightLight);
    // The first-turn pass: reported (true), then every phase flag cleared.
    virtual void onClickPass();
    // All three ask to end the round.
    virtual void onClickKnock();
    virtual void onClickGin();
    virtual void onClickBigGin();
    // The turn operations the controller calls; the overrides keep these flag changes.
    virtual void inFirstTurn(std::function<void(bool)> callbackFirstTurnIsPass);
    virtual void inTurnChooseCard();
    virtual void inTurnRemoveCard();
    // Takes the card into the hand at `position` (-1, or beyond the end: the right end) and lays the
    // hand out. A card already in the hand is refused (logged "Card is existed, please check your code").
    // Overrides keep the refusal, the insertion and the TotalCardInHand update.
    virtual void receiveCard(Card* card, int position);
    // The round is over for this seat: the hand face up in its end-of-round row.
    virtual void showCardEndGame();

    void addPoint(int point);
    void setRectTouchGetCard(platform::GameObject* rectBoard, platform::GameObject* rectRecycle);
    // Prepares the seat for a new round: its sequences and its bubble's stop, the phase flags clear and
    // every card it refers to goes back to the pool; isResetPoint (a new match): the points start at 0.
    void refresh(bool isResetPoint);
    void showAllCard(bool isShow);
    // Lays off: the card leaves this hand (which is then sorted for the end of the round) and joins
    // `other`'s at `position`.
    void moveCardToOther(Card* card, BasePlayer& other, int position);
    // A lay-off at the end of a round: as moveCardToOther to the right end of `knocker`'s hand, but the
    // knocking seat does not lay its hand out for it; its final layout (showReckonedMelds) places it.
    void layOffTo(Card* card, BasePlayer& knocker);

    int MatchPoint() const { return mMatchPoint; }
    bool IsEndGame() const { return mIsEndGame; }
    std::string PlayerName() const;
    std::shared_ptr<const platform::Sprite> SpriteAvatar() const;

    void visitFields(platform::FieldVisitor& fields) override;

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
    // The knocking seat's final layout from the melds the round counted (each in its order): the melds
    // first, then the deadwood by rank; exactly the meld cards show a meld colour.
    void showReckonedMelds(const CardGroups& melds);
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
    // Created: finds the ring and the bubble. Started: the match points start at 0. Activated: reads
    // the match target and follows its changes while active.
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    // receiveCard's part every seat keeps: the refusal of a card already held, the insertion and the
    // card count. False when the card was refused.
    bool takeIntoHand(Card* card, int position);
    // Writes "CurrentPoint/mMatchPoint" into the points text.
    void writePointText();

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
    int mMatchPoint = PlayerInfo::kDefaultMatchPoint;  // the match target, from the profile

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
    // The same on a hand of distinct cards, read off bit sets; false (nothing done) for any other hand.
    bool takeMeldsByBits(CardList& source, CardGroups& listGroup, bool runs);
    int deadwoodTotal(const CardList& deadwood, bool exceptLast) const;

    void returnToPool(const CardList& cards) const;
    void stopFollowingMatchTarget();

    CardGroups mSpareGroups;
    CardList mScratch;
    platform::Ref<PlayerInfo> mProfile;  // followed for the match target while the seat is active
    platform::SubscriptionToken mMatchPointToken = 0;
};

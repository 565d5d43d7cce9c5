#pragma once

#include <string>

#include "BasePlayer.h"
#include "HumanSeatDrag.h"
#include "platform/ui/PointerEvents.h"

class AIMessage;
class MyTrellisButton;

// The human's seat: a fan of face-up cards at the bottom of the table. Taps on the piles draw, a card
// dragged onto the discard area is discarded, cards dragged within the fan rearrange the hand, and a
// wrong move is answered with a hint in the seat's bubble.
class Player : public BasePlayer, public HumanSeatDrag {
  public:
    static constexpr const char* kHintDrawDiscard = "Draw on discard piles!";
    static constexpr const char* kHintPlayCard = "Play a card!";
    static constexpr const char* kHintNotYourTurn = "It's not your turn!";
    static constexpr const char* kHintDrawCard = "Draw a card!";

    platform::Ref<MyTrellisButton> mBtnSort;
    // "btnBest": shown while the profile's best-arrangement switch is on.
    platform::Ref<MyTrellisButton> mBtnBest;
    bool mIsCardInHand = false;  // during a drag: the pointer is over another card of the hand
    int mIndexCard = 0;          // the dragged card's index when the drag step began
    int mIndexCardBelow = 0;     // the hand card under the pointer (the drop target)

    void onPointerClick(platform::PointerEventData& eventData) override;
    void onPointerDown(platform::PointerEventData&) override {}
    void onDrag(platform::PointerEventData&) override {}
    void onPointerUp(platform::PointerEventData&) override {}
    void receiveCard(Card* card, int position) override;

    void onBtnSort();
    // Lays the hand out in its arrangement of least deadwood (for eleven cards, the least after the
    // discard), as a rearrangement by drag ends: the colours follow the new order and, in the discard
    // phase, the Knock, Gin and Big Gin buttons follow the hand. Inert once the round is over and while a
    // card is held.
    void arrangeBest();
    void onPointDownCard(Card* card, platform::PointerEventData& eventData);
    void onDragCard(Card* card, platform::PointerEventData& eventData);
    void onPointUpCard(Card* card, platform::PointerEventData& eventData);
    void onPointDownCardRecycle(Card* card, platform::PointerEventData& eventData) override;
    void onDragCardRecycle(Card* card, platform::PointerEventData& eventData) override;
    void onPointUpCardRecycle(Card* card, platform::PointerEventData& eventData) override;
    int getPositionInHand() override { return mIndexCard; }
    // The keyboard's moves, through the same steps as the drags they stand for: a hand card released over
    // the discard pile, and a hand card moved to another place in the fan and released there.
    void discardByKey(Card* card);
    void moveByKey(Card* card, int toIndex);
    // Raises the card at `position` (unless isExceptMain) and its neighbours, as touch feedback.
    void pingNearestCard(int position, bool isExceptMain);

  protected:
    void start() override;
    void onDestroy() override;
    void setPositionByIndex(Card* card, int index, float time) override;

  private:
    AIMessage* bubble() const;
    void hint(const std::string& message) const;
    void recolourHand();
    void dragStep(Card* card, const platform::PointerEventData& eventData);
    // The release of a hand card, over the discard pile or not: the discard, or back into the fan.
    void releaseCard(Card* card, bool overRecycle);
    // Shows the end buttons the hand allows now, after hiding all three.
    void reevaluateEndButtons();
    // How a rearrangement of the hand within the fan settles: the hand laid out in its new order, the
    // end buttons re-evaluated in the discard phase, the colours read again.
    void settleRearrangedHand();
    void showBestButton(bool isShown);
    void unsubscribeProfile();

    platform::Ref<PlayerInfo> mProfile;
    platform::SubscriptionToken mAvatarToken = 0;
    platform::SubscriptionToken mInfoToken = 0;
    platform::SubscriptionToken mBestToken = 0;
};

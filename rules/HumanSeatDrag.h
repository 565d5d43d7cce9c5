#pragma once

#include "platform/ui/PointerEvents.h"

class Card;

// What the round controller asks of the human's seat while the discard card is offered: the seat
// follows the press, the drag and the release of that card (its hint, the gap it opens in the hand) and
// tells where in the hand a dropped card lands. The human's seat implements this.
class HumanSeatDrag {
  public:
    virtual ~HumanSeatDrag() = default;
    virtual void onPointDownCardRecycle(Card* card, platform::PointerEventData& eventData) = 0;
    virtual void onDragCardRecycle(Card* card, platform::PointerEventData& eventData) = 0;
    virtual void onPointUpCardRecycle(Card* card, platform::PointerEventData& eventData) = 0;
    // The index of the hand at which the dragged card would be dropped now (-1: the right end).
    virtual int getPositionInHand() = 0;
};

#pragma once

#include "BasePlayer.h"

// A seat without a table: its layout colours each card where it stands and moves nothing. The
// analysis command and the tests hold hands in it.
class AnalysisSeat : public BasePlayer {
  public:
    // Takes these cards as a hand in play (not at the end of a round), left to right as on screen, and
    // lays it out.
    void holdCards(const CardList& cards);
    // Re-colours the whole hand without a new layout, as the human's seat does while a card is
    // dragged: the manual groups are not emptied first.
    void recolourHand();
    // The time of the last layout.
    float lastLayoutTime() const { return mLastLayoutTime; }

    // A seat without a table takes no touches.
    void onPointerClick(platform::PointerEventData&) override {}
    void onPointerDown(platform::PointerEventData&) override {}
    void onDrag(platform::PointerEventData&) override {}
    void onPointerUp(platform::PointerEventData&) override {}

  protected:
    void setPositionByIndex(Card* card, int index, float time) override;

  private:
    float mLastLayoutTime = -1;
};

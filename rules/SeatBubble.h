#pragma once

// The speech bubble of a seat, as the seat sees it: the seat finds it on its child "imgMessBox" and
// empties it when a new round is set up. The bubble component itself (its message and its 3-second
// timer) implements this.
class SeatBubble {
  public:
    virtual ~SeatBubble() = default;
    // Hides the bubble; a message that was showing does not come back.
    virtual void clear() = 0;
};

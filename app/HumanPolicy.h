#pragma once

#include <string>

#include "CardList.h"
#include "platform/Object.h"

namespace platform {
class GameObject;
namespace headless {
class Driver;
}
}  // namespace platform
class AnalysisSeat;
class BaseGameRule;
class Card;

// A small built-in player for the human's seat, acting only through the driver's taps and drags on the
// table as a person would. In the first turn it takes the up-card when that card would lie in a meld,
// else passes; in each later draw it takes the discard card when it would lie in a meld, else draws from
// the stock; with eleven cards it presses Gin or Big Gin when shown, else Knock when shown, else drags
// the highest deadwood card of the hand's analysis onto the discard pile. It waits while a popup covers
// the table and leaves a short pause between its moves, as a person would.
class HumanPolicy {
  public:
    static constexpr double kPauseBetweenMoves = 0.6;  // seconds of game time
    static constexpr const char* kStockTouch = "imgStockTouch";

    explicit HumanPolicy(platform::headless::Driver& driver);
    ~HumanPolicy();
    HumanPolicy(const HumanPolicy&) = delete;
    HumanPolicy& operator=(const HumanPolicy&) = delete;

    // One move when the table waits for the human and the pause since the last is over; true when it
    // made one. `lastMove` says what it was ("pass", "take", "stock", "gin", "big gin", "knock", "discard
    // QS").
    bool move();
    const std::string& lastMove() const { return mLastMove; }

    // Runs frames for `seconds`, moving whenever the table waits for the human.
    void playFor(double seconds);

    // Whether the card would lie in a meld of the hand with it added (an analysis on a scratch seat).
    bool wouldMeld(const CardList& hand, Card* card);
    // The card the policy discards: the highest-valued deadwood card of the seat's own analysis
    // (the higher rank on a tie); the hand's last card when all lie in melds.
    static Card* highestDeadwood(BaseGameRule& rule);

  private:
    bool tapButton(BaseGameRule& rule, const char* name);
    AnalysisSeat* scratch();

    platform::headless::Driver& mDriver;
    platform::Ref<platform::GameObject> mScratchObject;
    double mNextMoveAt = 0;
    std::string mLastMove;
};

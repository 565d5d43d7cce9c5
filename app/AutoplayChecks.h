#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "RoundSummary.h"

class BaseGameRule;
class Card;
class PlayerInfo;

// The rules an autoplay run holds the game to, each checked as the run goes: every card of the deck in
// exactly one place, every change of the balance matched by what the run just did, every round scored as
// the variant's rules score it, the profile's callback lists back to their sizes when a screen has gone,
// and the popup overlay owned by the topmost open popup. The first broken rule is kept, named.
class AutoplayChecks {
  public:
    explicit AutoplayChecks(PlayerInfo& profile);
    AutoplayChecks(const AutoplayChecks&) = delete;
    AutoplayChecks& operator=(const AutoplayChecks&) = delete;

    // The first rule broken, "" while all hold.
    const std::string& broken() const { return mBroken; }

    // Once a frame: the balance, the cards of the table's deck (when a round is under way) and the
    // overlay's owner.
    void checkFrame(const BaseGameRule* rule);
    // A round the controller scored, against the one before it in the same match.
    void checkRound(const RoundSummary& round, const RoundSummary* previous);
    // The balance changes since the last call must be exactly these, in this order (`what` names them).
    void expectGold(const std::vector<int>& changes, const std::string& what);
    // The balance changes since the last call, for a caller that matches them itself; they count as matched.
    std::vector<int> takeGoldChanges();
    // At the main menu: the profile's callback lists hold as many handlers as at the first call (the
    // objects the game keeps between visits, the pooled cards and the seats, subscribe once for good).
    void checkCallbacks(const std::string& afterWhat);

  private:
    void fail(const std::string& rule);
    std::vector<std::size_t> callbackSizes() const;

    PlayerInfo& mProfile;
    int mLastCoin = 0;
    std::vector<int> mChanges;  // the balance changes not yet matched
    std::vector<std::size_t> mCallbackSizes;
    std::string mBroken;
    std::vector<std::pair<const Card*, int>> mPlaces;  // the frame's count of the cards' places, kept
};

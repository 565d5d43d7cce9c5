/*
 * Watches a running game from outside and keeps the first broken rule as a sentence, which the
 * caller has to ask for, since a failure stops nothing here. The frame check turns each movement
 * of the balance into an entry of a pending list; expectGold compares that list and empties it, or
 * takeGoldChanges hands it over, so a change nobody claims shows up at the next comparison. Scored
 * rounds are worked out again from their deadwood and compared with what was recorded, and
 * callback lists are measured against their sizes at the first call.
 */
#include "AutoplayChecks.h"

#include <algorithm>

#include "BaseGameRule.h"
#include "BasePlayer.h"
#include "Card.h"
#include "MyTrellisManager.h"
#include "profile/PlayerInfo.h"

namespace {
// The minus sign comes with the number and the plus is added: {-50, 100} reads "-50, +100", and an
// empty list reads "none".
std::string listed(const std::vector<int>& changes) {
    std::string text;
    for (int change : changes)
        text += (text.empty() ? "" : ", ") + std::string(change > 0 ? "+" : "") + std::to_string(change);
    return text.empty() ? "none" : text;
}
}  // namespace

// Starts from the balance as it is now, so gold the profile already holds is not taken for a
// change.
AutoplayChecks::AutoplayChecks(PlayerInfo& profile) : mProfile(profile), mLastCoin(profile.Coin()) {}

// Later failures are dropped, so a check may carry on after failing without hiding the first
// cause.
void AutoplayChecks::fail(const std::string& rule) {
    if (mBroken.empty()) mBroken = rule;
}

void AutoplayChecks::checkFrame(const BaseGameRule* rule) {
    // The balance is read, not listened to: the table's seat takes the balance's callback list for itself.
    if (const int coin = mProfile.Coin(); coin != mLastCoin) {
        // An entry is the net change since the last call: +100 and -10 between two calls are kept
        // as one +90.
        mChanges.push_back(coin - mLastCoin);
        mLastCoin = coin;
    }
    if (MyTrellisManager* manager = MyTrellisManager::FindInstance())
        if (MyTrellisPopup* owner = manager->PopupOverlayOwner(); owner && owner != manager->TopmostPopup())
            fail("the popup overlay belongs to a popup that is not the topmost open one");
    // The deck is counted between the deal and the reckoning: then every card lies in the stock, on the
    // pile or in a hand.
    if (!rule || rule->IsDealing() || rule->IsRoundOver() || !rule->mPlayer1 || !rule->mPlayer2) return;
    // Each card of the deck counts 0, each card in a place 1; sorted by card, the counts add up per card.
    std::vector<std::pair<const Card*, int>>& places = mPlaces;
    // Clearing keeps the vector's capacity, so a check made every frame does not allocate afresh
    // each time.
    places.clear();
    for (const Card* card : rule->mListCardAll)
        places.emplace_back(card, 0);
    const std::pair<const CardList*, const char*> lists[] = {
        {&rule->mListCardOnBoard, "the stock"},
        {&rule->mListCardRecycle, "the pile"},
        {&rule->mPlayer1->ListCard(), "the human's hand"},
        {&rule->mPlayer2->ListCard(), "the computer's hand"}};
    for (const auto& [list, name] : lists)
        for (const Card* card : *list)
            places.emplace_back(card, 1);
    // std::less orders pointers to unrelated objects consistently, which a bare < does not
    // promise; equal cards end up side by side.
    std::sort(places.begin(), places.end(),
              [](const auto& a, const auto& b) { return std::less<const Card*>()(a.first, b.first); });
    // Each pass takes one run of equal cards. A card only on the pile has entries 0 and 1, sum 1;
    // one in the stock and in a hand has 0, 1, 1, sum 2; one that is nowhere has just the 0 from
    // the deck, without which its absence would go unnoticed.
    for (size_t at = 0; at < places.size();) {
        const Card* card = places[at].first;
        int count = 0;
        for (; at < places.size() && places[at].first == card; ++at)
            count += places[at].second;
        if (count != 1) {
            // Only on a fault: name every place the card is in.
            std::string where;
            for (const auto& [list, name] : lists)
                for (const Card* held : *list)
                    if (held == card) where += (where.empty() ? "" : " and ") + std::string(name);
            const std::string code = card ? card->code() : std::string("an unknown card");
            fail("a card in " + std::string(count == 0 ? "no place" : "two places") + ": " + code +
                 (count == 0 ? " is in none of the stock, the pile and the hands" : " is in " + where));
            return;
        }
    }
}

void AutoplayChecks::checkRound(const RoundSummary& round, const RoundSummary* previous) {
    using Seat = RoundSummary::Seat;
    // The seat's name is tested for null first, because a null pointer cannot be joined to a
    // string.
    const std::string where =
        "round scored " + round.kind + " for " +
        (RoundSummary::seatName(round.winner) ? RoundSummary::seatName(round.winner) : "no one") + ": ";
    // With no seat as ender these fall to the computer's side, which does no harm: a tie does not
    // use them and other kinds return before they are read.
    const int enderPoints = round.ender == Seat::Human ? round.humanDeadwood : round.computerDeadwood;
    const int defenderPoints = round.ender == Seat::Human ? round.computerDeadwood : round.humanDeadwood;
    const Seat defender = round.ender == Seat::Human ? Seat::Computer : Seat::Human;
    struct Expected {
        Seat winner;
        int points;
        int bonus;
    };
    Expected expected{Seat::None, 0, 0};
    if (round.kind == "Tie") {
        if (round.ender != Seat::None) fail(where + "a drawn round was ended by a seat");
    } else if (round.ender == Seat::None) {
        fail(where + "a scored round has no seat that ended it");
        return;
    } else if (round.kind == "Knock") {
        if (enderPoints == 0 || enderPoints >= defenderPoints)
            fail(where + "a knock needs deadwood above 0 and below the defender's");
        // The deadwood is already multiplied by the rate and the limit is not. With limit 10 and
        // rate 2, 20 passes and 22 is reported as 11 above the limit. The rate test also keeps the
        // division from a zero.
        if (round.rate > 0 && enderPoints > round.knockLimit * round.rate)
            fail(where + "knocked with " + std::to_string(enderPoints / round.rate) +
                 " deadwood above the limit " + std::to_string(round.knockLimit));
        expected = {round.ender, defenderPoints - enderPoints, 0};
    } else if (round.kind == "Undercut") {
        if (enderPoints < defenderPoints)
            fail(where + "an undercut needs the defender at or below the knocker");
        // Equal deadwood counts as an undercut, not a knock. A knocker with 9 against a defender
        // with 4 gives the defender 5 plus the bonus.
        expected = {defender, enderPoints - defenderPoints + BaseGameRule::kUndercutBonus,
                    BaseGameRule::kUndercutBonus};
    } else if (round.kind == "Gin" || round.kind == "Big Gin") {
        if (enderPoints != 0) fail(where + "gin with deadwood left");
        const int bonus = round.kind == "Gin" ? BaseGameRule::kGinBonus : BaseGameRule::kBigGinBonus;
        expected = {round.ender, defenderPoints + bonus, bonus};
    } else {
        fail(where + "no such kind of round");
        return;
    }
    if (round.winner != expected.winner) fail(where + "the round went to the wrong seat");
    if (round.points != expected.points)
        fail(where + "scored " + std::to_string(round.points) + " points where the deadwood gives " +
             std::to_string(expected.points));
    if (round.bonus != expected.bonus) fail(where + "a bonus of " + std::to_string(round.bonus));
    if (round.rate != 1 && !(round.variant == GameType::OKLAHOMA && round.rate == 2))
        fail(where + "a deadwood multiplier of " + std::to_string(round.rate) + " outside Oklahoma");
    if (round.variant == GameType::STRAIGHT_GIN && round.kind != "Gin" && round.kind != "Big Gin" &&
        round.kind != "Tie")
        fail(where + "straight gin ends a round by gin only");
    const int humanBefore = previous ? previous->humanTotal : 0;
    const int computerBefore = previous ? previous->computerTotal : 0;
    // A round without a winner adds to neither side, so after a tie both totals must equal the
    // earlier ones, or 0 in a first round.
    if (round.humanTotal != humanBefore + (round.winner == Seat::Human ? round.points : 0) ||
        round.computerTotal != computerBefore + (round.winner == Seat::Computer ? round.points : 0))
        fail(where + "the match totals " + std::to_string(round.humanTotal) + "-" +
             std::to_string(round.computerTotal) + " do not add up from " + std::to_string(humanBefore) +
             "-" + std::to_string(computerBefore));
}

// Order and grouping count: -50 followed by +100 does not match a single +50. The list is emptied
// even after a mismatch, so the next comparison starts afresh.
void AutoplayChecks::expectGold(const std::vector<int>& changes, const std::string& what) {
    if (mChanges != changes)
        fail("a balance change not matched by what the run did: " + what + " should change it by " +
             listed(changes) + ", it changed by " + listed(mChanges));
    mChanges.clear();
}

std::vector<int> AutoplayChecks::takeGoldChanges() {
    std::vector<int> changes;
    changes.swap(mChanges);
    return changes;
}

// The order here must stay that of kNames in checkCallbacks, which names a list by its index.
std::vector<std::size_t> AutoplayChecks::callbackSizes() const {
    return {mProfile.OnChangeMatchPoint.size(), mProfile.OnChangeCoin.size(),
            mProfile.OnChangeLevel.size(),      mProfile.OnChangeExp.size(),
            mProfile.OnChangeVolumn.size(),     mProfile.OnChangeAvatar.size(),
            mProfile.OnUnlockItem.size(),       mProfile.OnChooseItem.size(),
            mProfile.OnChangePlayerInfo.size()};
}

void AutoplayChecks::checkCallbacks(const std::string& afterWhat) {
    static const char* const kNames[] = {"OnChangeMatchPoint", "OnChangeCoin",   "OnChangeLevel",
                                         "OnChangeExp",        "OnChangeVolumn", "OnChangeAvatar",
                                         "OnUnlockItem",       "OnChooseItem",   "OnChangePlayerInfo"};
    const std::vector<std::size_t> sizes = callbackSizes();
    // The first call only records the sizes; comparing starts with the second.
    if (mCallbackSizes.empty()) {
        mCallbackSizes = sizes;
        return;
    }
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] != mCallbackSizes[i]) {
            fail("a callback left subscribed after " + afterWhat + ": the profile's " + kNames[i] +
                 " holds " + std::to_string(sizes[i]) + " handlers, not " +
                 std::to_string(mCallbackSizes[i]));
            return;
        }
}

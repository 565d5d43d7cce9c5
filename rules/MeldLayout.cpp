/*
 * Decides whether a hand, once laid out and coloured again, still counts the same deadwood, and if
 * not searches for an arrangement of its melds that does. The check runs the colouring pass over a
 * SketchHand and compares the cards left over. The search builds a candidate for each order and
 * turn, puts it to that check and keeps the first success.
 */
#include "MeldLayout.h"

#include <algorithm>
#include <numeric>

#include "Card.h"
#include "ColouringPass.h"

namespace {
// A sketch of a laid-out hand: identity and markers only, so trying a layout touches no card.
struct SketchHand {
    std::vector<const Card*> cards;
    std::vector<int> groups;
    std::vector<int> kinds;

    // The colouring pass reads and marks the sketch through these members, so their names must fit
    // what it calls.
    int size() const { return static_cast<int>(cards.size()); }
    int rank(int i) const { return cards[i]->NumberCardName; }
    int suit(int i) const { return cards[i]->NumberCardType; }
    int group(int i) const { return groups[i]; }
    int kind(int i) const { return kinds[i]; }
    void mark(int i, int group, int kind) {
        groups[i] = group;
        kinds[i] = kind;
    }
    void clear(int i) { mark(i, -1, 0); }
};

// Five groups already give 5! = 120 orders, each multiplied by the turns of its sets.
constexpr size_t kMostGroupsToArrange = 5;
}  // namespace

bool layoutKeepsDeadwood(const CardGroups& groups, const CardList& deadwood, bool isEndGame) {
    SketchHand hand;
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        hand.cards.insert(hand.cards.end(), group->begin(), group->end());
    hand.cards.insert(hand.cards.end(), deadwood.begin(), deadwood.end());
    hand.groups.assign(hand.cards.size(), -1);
    hand.kinds.assign(hand.cards.size(), 0);

    // What the seat would count afterwards: the cards the pass records in no meld.
    std::vector<const Card*> recorded;
    int groupColor = 0;
    for (int i = 0; i < hand.size(); ++i)
        if (colourPosition(hand, i, groupColor, isEndGame)) recorded.push_back(hand.cards[i]);
    std::vector<const Card*> left;
    for (const Card* card : hand.cards)
        if (std::find(recorded.begin(), recorded.end(), card) == recorded.end()) left.push_back(card);
    std::vector<const Card*> found(deadwood.begin(), deadwood.end());
    // Sorted by address, since only which cards are left matters, not their order in the hand.
    std::sort(left.begin(), left.end());
    std::sort(found.begin(), found.end());
    return left == found;
}

bool arrangeGroupsForLayout(CardGroups& groups, const CardList& deadwood, bool isEndGame) {
    if (layoutKeepsDeadwood(groups, deadwood, isEndGame)) return true;
    if (groups.size() > kMostGroupsToArrange) return false;
    for (const CardList& group : groups)
        if (group.size() < 3) return false;

    const size_t count = groups.size();
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // turns[k]: how far group k is turned round; only sets turn.
    std::vector<size_t> turns(count, 0);
    // Limits of 3, 1 and 4 give 12 combinations for each order; a group that is no set has limit 1
    // and stays as it is.
    auto turnLimit = [&](size_t k) { return cardlist::isSet(groups[k]) ? groups[k].size() : 1; };
    CardGroups candidate(count);
    do {
        std::fill(turns.begin(), turns.end(), 0);
        while (true) {
            for (size_t k = 0; k < count; ++k) {
                const CardList& source = groups[order[k]];
                candidate[k].assign(source.begin(), source.end());
                // Turns belong to the group, not to its place in the candidate, hence the lookup
                // through order.
                std::rotate(candidate[k].begin(),
                            candidate[k].begin() + static_cast<std::ptrdiff_t>(turns[order[k]]),
                            candidate[k].end());
            }
            if (layoutKeepsDeadwood(candidate, deadwood, isEndGame)) {
                groups = std::move(candidate);
                return true;
            }
            size_t k = 0;
            // Counts like an odometer: a turn that reaches its limit goes back to 0 and carries to
            // the next group; carrying past the last group ends this order.
            while (k < count && ++turns[k] == turnLimit(k))
                turns[k++] = 0;
            if (k == count) break;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

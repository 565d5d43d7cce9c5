// The best arrangement: the least deadwood over every choice of melds, laid out so that the seat's own
// colouring records exactly those melds and checkPoint then reads that deadwood.
#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <random>

#include "BestArrangement.h"
#include "TableFixture.h"

namespace {
using BestArrangementTest = TableFixture;

// The melds are sorted as text because the search may choose them in a different order from the
// one a case lists.
std::vector<std::string> meldTexts(const BestArrangement& best) {
    std::vector<std::string> texts;
    for (int k = 0; k < best.meldCount; ++k) {
        std::string text;
        // Clearing the lowest set bit on each pass visits the cards in rising bit order: 1011
        // becomes 1010, then 1000, then 0, which ends the loop.
        for (CardMask cards = best.melds[static_cast<size_t>(k)]; cards; cards &= cards - 1) {
            const int bit = std::countr_zero(cards);
            text += (text.empty() ? "" : " ") +
                    cardCodeText(static_cast<CardName>(bestarrangement::rankOfBit(bit)),
                                 static_cast<CardType>(bestarrangement::suitOfBit(bit)));
        }
        texts.push_back(text);
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The recorded melds, each group's cards in card-bit order, the groups sorted: comparable with meldTexts.
std::vector<std::string> recordedTexts(const CardGroups& groups) {
    std::vector<std::string> texts;
    for (const CardList& group : groups) {
        // A copy is sorted, so the seat's own record keeps the order of the layout.
        CardList cards = group;
        std::sort(cards.begin(), cards.end(), [](const Card* a, const Card* b) {
            return bestarrangement::cardBit(a->NumberCardName, a->NumberCardType) <
                   bestarrangement::cardBit(b->NumberCardName, b->NumberCardType);
        });
        texts.push_back(TableFixture::text(cards));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

struct BestCase {
    const char* what;
    const char* hand;
    int sortedPoints;  // checkPoint after Sort (less the discard for eleven cards)
    int bestPoints;
    std::vector<std::string> melds;  // each in card-bit order (suit, then rank), the list sorted
};

// In the first case Sort's run leaves 66 points, and discarding a ten-point card makes 56. The
// sets of tens and queens leave KD JC 3S 3H KH, which is 36, less 10 for a king, so 26. In the
// second, the run of four strands 8D and 8C for 16, while giving 8H to the set leaves nothing. In
// the last, three runs leave 7S and 8S, and dropping the eight leaves 7.
const BestCase kCases[] = {
    {"eleven cards: Sort takes the run TC JC QC first, the best keeps two sets and discards a king",
     "TD QC TS QD KD JC 3S TC QS 3H KH",
     56,
     26,
     {"QD QC QS", "TD TC TS"}},
    {"a run of four and a set that share a card: the best splits them, Sort never does",
     "8D 5H 8C 6H 8H 7H",
     16,
     0,
     {"5H 6H 7H", "8H 8D 8C"}},
    {"a run and the set of the rank after it: the layout keeps the set's heart away from the run",
     "3H 4H 5H 6H 6D 6C 9S KD QC 2S",
     43,
     31,
     {"3H 4H 5H", "6H 6D 6C"}},
    {"ace low: queen, king, ace is no run", "QS KS AS 2D 5C 7H 9D JH 4S 6D", 64, 64, {}},
    {"eleven in sequence: one run of eleven, gin with nothing to discard",
     "AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH",
     0,
     0,
     {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH"}},
    {"three runs leave two cards where three sets meld all eleven",
     "7H 8D 9C 7S 8H 9D 7C 8S 9H 7D 8C",
     7,
     0,
     {"7H 7D 7C 7S", "8H 8D 8C 8S", "9H 9D 9C"}},
};
}  // namespace

TEST_F(BestArrangementTest, FindsTheLeastDeadwoodWhereSortDoesNot) {
    for (const BestCase& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.hand);
        const CardList hand = cards(c.hand);
        // Eleven cards mean that one is still to be discarded, so checkPoint has to leave one card
        // out of the count.
        const bool exceptLast = hand.size() == 11;
        // The order matters: the seat must hold the hand before it can sort it, and checkPoint
        // then reads the arrangement that Sort left.
        seat->holdCards(hand);
        seat->sortCard(false);
        EXPECT_EQ(seat->checkPoint(exceptLast), c.sortedPoints);

        // The mask comes from the original hand and carries no order, so what Sort did to the
        // seat's cards cannot influence the search.
        const BestArrangement best = findBestArrangement(bestarrangement::handMask(hand));
        EXPECT_EQ(best.points, c.bestPoints);
        EXPECT_EQ(best.exceptLast, exceptLast);
        EXPECT_EQ(meldTexts(best), c.melds);
        EXPECT_TRUE(best.shown);

        // The hand goes back in the new order and is not sorted again, since another Sort would
        // replace the layout under test with its own.
        seat->holdCards(inBestOrder(hand, best));
        EXPECT_EQ(recordedTexts(seat->ListManual()), c.melds);
        EXPECT_EQ(seat->checkPoint(exceptLast), c.bestPoints);
    }
}

namespace {
// The brute force the search is checked against: every meld of the hand listed plainly, then every
// choice of disjoint melds tried by a simple recursion; an eleven-card hand tries every discard.
struct PlainCard {
    // Ranks run from 1 for the ace to 13 for the king, and suits from 1 to 4, the same numbers the
    // cards carry.
    int rank;
    int suit;
};
using PlainHand = std::vector<PlainCard>;
using PlainMeld = std::vector<size_t>;  // positions in the hand

// Ranks above ten count ten and the ace counts one, so a king gives min(13, 10) = 10.
int plainValue(const PlainCard& card) {
    return std::min(card.rank, 10);
}

// Overlapping melds are all listed, and plainLeast later rules out those that share a card.
std::vector<PlainMeld> plainMelds(const PlainHand& hand) {
    auto find = [&](int rank, int suit) -> std::optional<size_t> {
        for (size_t i = 0; i < hand.size(); ++i)
            if (hand[i].rank == rank && hand[i].suit == suit) return i;
        return std::nullopt;
    };
    std::vector<PlainMeld> melds;
    for (size_t low = 0; low < hand.size(); ++low) {
        // Each card is tried as the lowest of a run, and every length from three up is kept. From
        // 5H 6H 7H 8H the five gives 5-7 and 5-8, and the six gives 6-8.
        PlainMeld run = {low};
        // Stopping at 13 keeps the ace low: a run never goes on from king to ace.
        for (int rank = hand[low].rank + 1; rank <= 13; ++rank) {
            std::optional<size_t> next = find(rank, hand[low].suit);
            if (!next) break;
            run.push_back(*next);
            if (run.size() >= 3) melds.push_back(run);
        }
    }
    for (int rank = 1; rank <= 13; ++rank) {
        PlainMeld same;
        for (size_t i = 0; i < hand.size(); ++i)
            if (hand[i].rank == rank) same.push_back(i);
        // Each bit of subset picks one card of the rank. Four of a kind gives four sets of three
        // and one of four, while fewer than three cards give none.
        for (unsigned subset = 0; subset < (1u << same.size()); ++subset) {
            if (std::popcount(subset) < 3) continue;
            PlainMeld set;
            for (size_t k = 0; k < same.size(); ++k)
                if (subset >> k & 1) set.push_back(same[k]);
            melds.push_back(set);
        }
    }
    return melds;
}

// Tries each choice of disjoint melds from position from onwards. The used marks are shared by all
// levels of the recursion, so each level must leave them as it found them.
int plainLeast(const PlainHand& hand, const std::vector<PlainMeld>& melds, size_t from,
               std::vector<bool>& used) {
    // The starting value is the deadwood with no further meld taken, so a hand without melds
    // returns its full count.
    int best = 0;
    for (size_t i = 0; i < hand.size(); ++i)
        if (!used[i]) best += plainValue(hand[i]);
    for (size_t k = from; k < melds.size(); ++k) {
        if (std::any_of(melds[k].begin(), melds[k].end(), [&](size_t i) { return used[i]; })) continue;
        for (size_t i : melds[k])
            used[i] = true;
        // Going on from k + 1 tries a combination in one order only, so melds A and B are not
        // tried again as B and A.
        best = std::min(best, plainLeast(hand, melds, k + 1, used));
        // The marks are undone before the next meld is tried, otherwise it would seem to clash
        // with cards that are free again.
        for (size_t i : melds[k])
            used[i] = false;
    }
    return best;
}

int bruteForcePoints(const PlainHand& hand) {
    auto least = [](const PlainHand& cards) {
        std::vector<bool> used(cards.size(), false);
        return plainLeast(cards, plainMelds(cards), 0, used);
    };
    if (hand.size() != 11) return least(hand);
    // Ten cards are worth at most 100, so 1000 is above any real result and the first discard
    // replaces it.
    int best = 1000;
    for (size_t discard = 0; discard < hand.size(); ++discard) {
        // Each discard starts from a fresh copy. Erasing a card shifts the positions behind it, so
        // least lists the melds anew for every remainder.
        PlainHand rest = hand;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(discard));
        best = std::min(best, least(rest));
    }
    return best;
}

bool isPlainMeld(std::vector<PlainCard> cards) {
    if (cards.size() < 3) return false;
    std::sort(cards.begin(), cards.end(), [](auto& a, auto& b) { return a.rank < b.rank; });
    // A set can hold four cards at most, one per suit, but a run has no such limit: ace to jack in
    // one suit is a meld of eleven.
    bool set = cards.size() <= 4, run = true;
    for (size_t i = 1; i < cards.size(); ++i) {
        set = set && cards[i].rank == cards[0].rank;
        run = run && cards[i].suit == cards[0].suit && cards[i].rank == cards[i - 1].rank + 1;
    }
    return set || run;
}

// Random hands of ten and eleven cards: half drawn plainly, half built round one to three melds (runs of
// three to six, sets of three or four, often overlapping) so that the choices matter.
CardList randomHand(std::mt19937& random, const CardList& deck, size_t size, bool withMelds) {
    auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    // The index relies on the deck being built rank by rank with four suits each: rank 7, suit 2
    // is at 6 * 4 + 1 = 25.
    auto at = [&](int rank, int suit) { return deck[static_cast<size_t>((rank - 1) * 4 + (suit - 1))]; };
    CardList hand;
    // Cards already held, or beyond the size, are dropped silently. Planned melds can therefore
    // overlap or be cut short, which gives the hard choices wanted here.
    auto add = [&](Card* card) {
        if (hand.size() < size && !cardlist::contains(hand, card)) hand.push_back(card);
    };
    if (withMelds)
        for (int m = 1 + pick(3); m > 0; --m) {
            if (pick(2) == 0) {
                const int rank = 1 + pick(13), count = 3 + pick(2);
                // Shuffling the four suits and taking the first three or four gives a set without
                // repeated cards.
                std::array<int, 4> suits = {1, 2, 3, 4};
                std::shuffle(suits.begin(), suits.end(), random);
                for (int k = 0; k < count; ++k)
                    add(at(rank, suits[static_cast<size_t>(k)]));
            } else {
                // The start is bounded so that the run ends at the king at the latest: length 6
                // allows starts 1 to 8, and 8 + 5 is 13.
                const int length = 3 + pick(4), start = 1 + pick(14 - length), suit = 1 + pick(4);
                for (int k = 0; k < length; ++k)
                    add(at(start + k, suit));
            }
        }
    // A repeated draw adds nothing and the loop draws again. It ends because the deck has far more
    // cards than a hand.
    while (hand.size() < size)
        add(deck[static_cast<size_t>(pick(52))]);
    std::shuffle(hand.begin(), hand.end(), random);
    return hand;
}
}  // namespace

TEST_F(BestArrangementTest, OnRandomHandsTheBestIsTheBruteForceMinimumAndTheLayoutShowsIt) {
    // This local deck hides the fixture's member of the same name, so the member is reached
    // through this.
    CardList deck;
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 1; suit <= 4; ++suit)
            deck.push_back(
                this->deck.at(cardCodeText(static_cast<CardName>(rank), static_cast<CardType>(suit))));
    // The fixed seed repeats the same hands on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(19);
    int beatsSort = 0;
    constexpr int kHands = 12000;
    for (int n = 0; n < kHands; ++n) {
        // Four hands in a row cover every mix: ten plain, eleven plain, ten with melds, eleven
        // with melds.
        const size_t size = n % 2 == 0 ? 10 : 11;
        const CardList hand = randomHand(random, deck, size, n % 4 >= 2);
        const std::string shown = text(hand);
        SCOPED_TRACE(shown);
        const bool exceptLast = size == 11;
        const BestArrangement best = findBestArrangement(bestarrangement::handMask(hand));

        // The melds are melds, one card in one meld at most, and the rest is the deadwood counted.
        CardMask melded = 0;
        for (int k = 0; k < best.meldCount; ++k) {
            const CardMask meld = best.melds[static_cast<size_t>(k)];
            std::vector<PlainCard> cards;
            for (CardMask bits = meld; bits; bits &= bits - 1)
                cards.push_back({bestarrangement::rankOfBit(std::countr_zero(bits)),
                                 bestarrangement::suitOfBit(std::countr_zero(bits))});
            ASSERT_TRUE(isPlainMeld(cards));
            // The overlap has to be checked before the meld is merged into melded, where a shared
            // card would no longer show.
            ASSERT_EQ(melded & meld, 0u);
            melded |= meld;
        }
        ASSERT_EQ(melded | best.deadwood, bestarrangement::handMask(hand));
        ASSERT_EQ(melded & best.deadwood, 0u);
        // deadwoodValue covers all unmelded cards, including the one an eleven-card hand will
        // discard, whereas points leaves that card out.
        ASSERT_EQ(best.deadwoodValue, bestarrangement::valueOf(best.deadwood));

        PlainHand plain;
        for (const Card* card : hand)
            plain.push_back({card->NumberCardName, card->NumberCardType});
        ASSERT_EQ(best.points, bruteForcePoints(plain));

        seat->holdCards(hand);
        seat->sortCard(false);
        const int sorted = seat->checkPoint(exceptLast);
        // Sort's arrangement is one of the choices the search covers, so it can equal the best but
        // never beat it.
        ASSERT_LE(best.points, sorted);
        beatsSort += best.points < sorted ? 1 : 0;

        // Laid out in the best order, the hand records exactly the melds chosen, and the seat's own
        // analysis reads their deadwood.
        ASSERT_TRUE(best.shown);
        seat->holdCards(inBestOrder(hand, best));
        ASSERT_EQ(recordedTexts(seat->ListManual()), meldTexts(best));
        ASSERT_EQ(seat->checkPoint(exceptLast), best.points);
        ASSERT_EQ(seat->checkPoint(false), best.deadwoodValue);
    }
    // The hands are rich enough in melds for the greedy analysis to miss the best now and then.
    EXPECT_GT(beatsSort, kHands / 50);
}

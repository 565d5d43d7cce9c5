#include "BestArrangement.h"

#include <algorithm>
#include <bit>

#include "Card.h"
#include "ColouringPass.h"
#include "platform/Log.h"

namespace {
constexpr int kRanks = 13;
constexpr CardMask kSuitBits = (CardMask{1} << kRanks) - 1;
// Eleven cards hold at most 45 runs (eleven in sequence in one suit) and 11 sets (two of four, one of
// three).
constexpr int kMostHandMelds = 64;

constexpr int rankValue(int rank) {
    return rank < 10 ? rank : 10;
}

// The deadwood value of every set of cards of one suit, so a hand's value is four look-ups.
struct SuitValues {
    std::array<std::uint8_t, 1 << kRanks> sum{};
    constexpr SuitValues() {
        for (unsigned cards = 1; cards < sum.size(); ++cards) {
            const int lowest = std::countr_zero(cards);
            sum[cards] = static_cast<std::uint8_t>(sum[cards & (cards - 1)] + rankValue(lowest + 1));
        }
    }
};
constexpr SuitValues kSuitValues;

int highestValueOf(CardMask cards) {
    const auto ranks = static_cast<unsigned>(
        (cards | cards >> kRanks | cards >> 2 * kRanks | cards >> 3 * kRanks) & kSuitBits);
    return ranks == 0 ? 0 : rankValue(std::bit_width(ranks));
}

// -1 for a card without identity.
int bitOf(const Card* card) {
    const int rank = card->NumberCardName, suit = card->NumberCardType;
    return rank >= 1 && rank <= kRanks && suit >= 1 && suit <= 4 ? bestarrangement::cardBit(rank, suit) : -1;
}

// One search over one hand. The melds are listed by their lowest card (longer runs and sets of four
// first, so a tie keeps the meld that reads as one); at every step the lowest undecided card is either
// the first card of one of its melds, or deadwood.
class MeldSearch {
  public:
    explicit MeldSearch(CardMask hand) : mExceptLast(std::popcount(hand) == BestArrangement::kMostCards) {
        listMelds(hand);
        const CardMask loose = hand & ~mMeldable;
        mBestValue = bestarrangement::valueOf(hand);
        mBestPoints = worth(mBestValue, highestValueOf(hand));
        visit(mMeldable, bestarrangement::valueOf(loose), highestValueOf(loose), 0);
    }

    BestArrangement result(CardMask hand) const {
        BestArrangement best;
        best.exceptLast = mExceptLast;
        best.meldCount = mBestCount;
        CardMask melded = 0;
        for (int k = 0; k < mBestCount; ++k) {
            best.melds[static_cast<size_t>(k)] = mMelds[mBestChosen[static_cast<size_t>(k)]];
            melded |= best.melds[static_cast<size_t>(k)];
        }
        best.deadwood = hand & ~melded;
        best.deadwoodValue = mBestValue;
        best.points = mBestPoints;
        return best;
    }

  private:
    int worth(int value, int highest) const { return mExceptLast ? value - highest : value; }

    void add(CardMask cards) {
        if (mCount < kMostHandMelds) mMelds[static_cast<size_t>(mCount++)] = cards;
    }

    void listMelds(CardMask hand) {
        std::array<unsigned, 4> suits{};
        CardMask runStarts = 0;
        for (int s = 0; s < 4; ++s) {
            const auto cards = static_cast<unsigned>(hand >> (s * kRanks) & kSuitBits);
            suits[static_cast<size_t>(s)] = cards;
            runStarts |= static_cast<CardMask>(cards & cards >> 1 & cards >> 2) << (s * kRanks);
        }
        const unsigned h = suits[0], d = suits[1], c = suits[2], sp = suits[3];
        const unsigned setRanks = (h & d & (c | sp)) | ((h | d) & c & sp);  // three or four of the rank
        // A set is listed under its lowest suit: the lowest card of each rank that has a set.
        CardMask setLows = 0;
        for (unsigned ranks = setRanks; ranks; ranks &= ranks - 1) {
            const int r = std::countr_zero(ranks);
            for (int s = 0; s < 2; ++s)
                if (suits[static_cast<size_t>(s)] >> r & 1) setLows |= CardMask{1} << (s * kRanks + r);
        }
        mFirsts = runStarts | setLows;
        for (CardMask firsts = mFirsts; firsts; firsts &= firsts - 1) {
            const int bit = std::countr_zero(firsts);
            const int s = bit / kRanks, r = bit % kRanks;
            mBegin[static_cast<size_t>(bit)] = static_cast<std::uint8_t>(mCount);
            if (runStarts >> bit & 1) {
                const int length = std::countr_one(suits[static_cast<size_t>(s)] >> r);
                for (int l = length; l >= 3; --l) {
                    const CardMask run = ((CardMask{1} << l) - 1) << bit;
                    add(run);
                    mMeldable |= run;
                }
            }
            if (setLows >> bit & 1) {
                CardMask higher[3];
                int count = 0;
                for (int t = s + 1; t < 4; ++t)
                    if (suits[static_cast<size_t>(t)] >> r & 1)
                        higher[count++] = CardMask{1} << (t * kRanks + r);
                const CardMask self = CardMask{1} << bit;
                if (count == 3) add(self | higher[0] | higher[1] | higher[2]);
                for (int x = 0; x < count; ++x)
                    for (int y = x + 1; y < count; ++y)
                        add(self | higher[x] | higher[y]);
                if (count >= 2) mMeldable |= self | higher[0] | higher[1] | (count == 3 ? higher[2] : 0);
            }
            mEnd[static_cast<size_t>(bit)] = static_cast<std::uint8_t>(mCount);
        }
    }

    // `value` and `highest`: the deadwood so far and its highest card.
    void visit(CardMask undecided, int value, int highest, int depth) {
        const int points = worth(value, highest);
        // Later cards only add to the deadwood, and a higher card adds at least what it takes off.
        if (points > mBestPoints || (points == mBestPoints && value >= mBestValue)) return;
        if (undecided == 0) {
            mBestPoints = points;
            mBestValue = value;
            mBestCount = depth;
            std::copy_n(mChosen.begin(), depth, mBestChosen.begin());
            return;
        }
        const int bit = std::countr_zero(undecided);
        if ((mFirsts >> bit & 1) && depth < BestArrangement::kMostMelds) {
            for (int k = mBegin[static_cast<size_t>(bit)]; k < mEnd[static_cast<size_t>(bit)]; ++k) {
                const CardMask meld = mMelds[static_cast<size_t>(k)];
                if ((meld & undecided) != meld) continue;
                mChosen[static_cast<size_t>(depth)] = static_cast<std::uint8_t>(k);
                visit(undecided & ~meld, value, highest, depth + 1);
            }
        }
        const int cardValue = rankValue(bit % kRanks + 1);
        visit(undecided & (undecided - 1), value + cardValue, std::max(highest, cardValue), depth);
    }

    const bool mExceptLast;
    std::array<CardMask, kMostHandMelds> mMelds;
    int mCount = 0;
    CardMask mMeldable = 0;  // the cards in at least one meld; the rest are deadwood whatever is chosen
    CardMask mFirsts = 0;    // the cards some meld is listed under
    std::array<std::uint8_t, 64> mBegin;  // the melds listed under a card: [mBegin, mEnd)
    std::array<std::uint8_t, 64> mEnd;
    std::array<std::uint8_t, BestArrangement::kMostMelds> mChosen{};
    std::array<std::uint8_t, BestArrangement::kMostMelds> mBestChosen{};
    int mBestCount = 0;
    int mBestPoints = 0;
    int mBestValue = 0;
};

// A laid-out hand for the colouring pass: identity and markers only, in fixed arrays.
struct SketchHand {
    int count = 0;
    std::array<std::uint8_t, BestArrangement::kMostCards> bits{};
    std::array<int, BestArrangement::kMostCards> ranks{};
    std::array<int, BestArrangement::kMostCards> suits{};
    std::array<int, BestArrangement::kMostCards> groups{};
    std::array<int, BestArrangement::kMostCards> kinds{};

    void put(int i, std::uint8_t bit) {
        bits[static_cast<size_t>(i)] = bit;
        ranks[static_cast<size_t>(i)] = bit % kRanks;
        suits[static_cast<size_t>(i)] = bit / kRanks;
    }
    int size() const { return count; }
    int rank(int i) const { return ranks[static_cast<size_t>(i)]; }
    int suit(int i) const { return suits[static_cast<size_t>(i)]; }
    int group(int i) const { return groups[static_cast<size_t>(i)]; }
    int kind(int i) const { return kinds[static_cast<size_t>(i)]; }
    void mark(int i, int group, int kind) {
        groups[static_cast<size_t>(i)] = group;
        kinds[static_cast<size_t>(i)] = kind;
    }
    void clear(int i) { mark(i, -1, 0); }
};

// Tries screen orders: the melds in every order, each set's cards in every order (a run only rises), then
// the deadwood by rank; the first whose colouring records exactly the melds wins. The deadwood cannot
// spoil it: a card beside a meld that the pass would take into it, or three deadwood cards that read as
// a meld, would be a better arrangement. Only melds beside each other can (a run and the set of the rank
// after it), and another order of the melds or of a set's cards parts them.
class LayoutSearch {
  public:
    explicit LayoutSearch(BestArrangement& arrangement) : mArrangement(arrangement) {
        for (int k = 0; k < arrangement.meldCount; ++k) {
            Block& block = mBlocks[static_cast<size_t>(k)];
            for (CardMask cards = arrangement.melds[static_cast<size_t>(k)]; cards; cards &= cards - 1)
                block.bits[static_cast<size_t>(block.count++)] =
                    static_cast<std::uint8_t>(std::countr_zero(cards));
            block.isSet = block.count >= 2 && block.bits[0] % kRanks == block.bits[1] % kRanks;
        }
        // The deadwood by rank, equal ranks hearts first, as Sort shows it.
        const CardMask deadwood = arrangement.deadwood;
        const auto ranks = static_cast<unsigned>(
            (deadwood | deadwood >> kRanks | deadwood >> 2 * kRanks | deadwood >> 3 * kRanks) & kSuitBits);
        for (unsigned left = ranks; left; left &= left - 1) {
            const int r = std::countr_zero(left);
            for (int s = 0; s < 4; ++s)
                if (deadwood >> (s * kRanks + r) & 1)
                    mDeadwood[static_cast<size_t>(mDeadwoodCount++)] =
                        static_cast<std::uint8_t>(s * kRanks + r);
        }
    }

    bool run() {
        const int melds = mArrangement.meldCount;
        for (int k = 0; k < melds; ++k)
            mOrder[static_cast<size_t>(k)] = k;
        do {
            if (place(0)) {
                write();
                return true;
            }
        } while (std::next_permutation(mOrder.begin(), mOrder.begin() + melds));
        // No order shows exactly these melds (a hand too short for the pass: a three-card run colours its
        // first card only): the melds in the order found, each rising, all the same. Every order tried
        // has left the order and the sets as they began.
        write();
        return false;
    }

  private:
    struct Block {
        std::array<std::uint8_t, BestArrangement::kMostCards> bits{};  // rising: a run reads only so
        int count = 0;
        bool isSet = false;
    };

    // Meld `slot` of the current order takes each of its arrangements in turn.
    bool place(int slot) {
        if (slot == mArrangement.meldCount) return shows();
        Block& block = mBlocks[static_cast<size_t>(mOrder[static_cast<size_t>(slot)])];
        if (!block.isSet) return place(slot + 1);
        // next_permutation leaves the set rising again when it has tried every order.
        do {
            if (place(slot + 1)) return true;
        } while (std::next_permutation(block.bits.begin(), block.bits.begin() + block.count));
        return false;
    }

    // Lays the current order out in the sketch; slotAt[i]: the meld slot of position i, -1 for deadwood.
    void lay(std::array<int, BestArrangement::kMostCards>& slotAt) {
        int at = 0;
        auto put = [&](std::uint8_t bit, int slot) {
            mSketch.put(at, bit);
            slotAt[static_cast<size_t>(at++)] = slot;
        };
        for (int slot = 0; slot < mArrangement.meldCount; ++slot) {
            const Block& block = mBlocks[static_cast<size_t>(mOrder[static_cast<size_t>(slot)])];
            for (int i = 0; i < block.count; ++i)
                put(block.bits[static_cast<size_t>(i)], slot);
        }
        for (int i = 0; i < mDeadwoodCount; ++i)
            put(mDeadwood[static_cast<size_t>(i)], -1);
        mSketch.count = at;
    }

    // The colouring pass over the current order, from cleared markers as a fresh layout: every meld card
    // recorded, each meld under one colour of its own, no deadwood card recorded.
    bool shows() {
        std::array<int, BestArrangement::kMostCards> slotAt{};
        lay(slotAt);
        mSketch.groups.fill(-1);
        mSketch.kinds.fill(0);
        std::array<int, BestArrangement::kMostMelds> colorOf;
        colorOf.fill(-1);
        int groupColor = 0;
        for (int i = 0; i < mSketch.count; ++i) {
            const bool recorded = colourPosition(mSketch, i, groupColor, false);
            const int slot = slotAt[static_cast<size_t>(i)];
            if (slot < 0) {
                if (recorded) return false;
                continue;
            }
            const int color = mSketch.group(i);
            if (!recorded || color < 0 || color >= static_cast<int>(Card::kMeldColors.size())) return false;
            int& expected = colorOf[static_cast<size_t>(slot)];
            if (expected == -1) {
                for (int other = 0; other < mArrangement.meldCount; ++other)
                    if (colorOf[static_cast<size_t>(other)] == color) return false;
                expected = color;
            } else if (expected != color) {
                return false;
            }
        }
        return true;
    }

    // The arrangement takes the current order; its melds are listed in screen order.
    void write() {
        std::array<int, BestArrangement::kMostCards> slotAt{};
        lay(slotAt);
        mArrangement.cardCount = mSketch.count;
        std::copy_n(mSketch.bits.begin(), mSketch.count, mArrangement.order.begin());
        for (int slot = 0; slot < mArrangement.meldCount; ++slot) {
            const Block& block = mBlocks[static_cast<size_t>(mOrder[static_cast<size_t>(slot)])];
            CardMask meld = 0;
            for (int i = 0; i < block.count; ++i)
                meld |= CardMask{1} << block.bits[static_cast<size_t>(i)];
            mArrangement.melds[static_cast<size_t>(slot)] = meld;
        }
    }

    BestArrangement& mArrangement;
    std::array<Block, BestArrangement::kMostMelds> mBlocks{};
    std::array<int, BestArrangement::kMostMelds> mOrder{};
    std::array<std::uint8_t, BestArrangement::kMostCards> mDeadwood{};
    int mDeadwoodCount = 0;
    SketchHand mSketch;
};
}  // namespace

namespace bestarrangement {
int rankOfBit(int bit) {
    return bit % kRanks + 1;
}

int suitOfBit(int bit) {
    return bit / kRanks + 1;
}

CardMask handMask(const CardList& cards) {
    CardMask hand = 0;
    for (const Card* card : cards)
        if (const int bit = bitOf(card); bit >= 0) hand |= CardMask{1} << bit;
    return hand;
}

int valueOf(CardMask cards) {
    int value = 0;
    for (int s = 0; s < 4; ++s)
        value += kSuitValues.sum[static_cast<size_t>(cards >> (s * kRanks) & kSuitBits)];
    return value;
}
}  // namespace bestarrangement

BestArrangement findBestMelds(CardMask hand) {
    if (std::popcount(hand) > BestArrangement::kMostCards) {
        platform::log::error(
            platform::log::message("BestArrangement", "findBestMelds", "a hand holds at most 11 cards"));
        BestArrangement all;
        all.deadwood = hand;
        all.deadwoodValue = all.points = bestarrangement::valueOf(hand);
        return all;
    }
    return MeldSearch(hand).result(hand);
}

bool layOutBestArrangement(BestArrangement& arrangement) {
    CardMask cards = arrangement.deadwood;
    for (int k = 0; k < arrangement.meldCount; ++k)
        cards |= arrangement.melds[static_cast<size_t>(k)];
    arrangement.shown =
        std::popcount(cards) <= BestArrangement::kMostCards && LayoutSearch(arrangement).run();
    return arrangement.shown;
}

BestArrangement findBestArrangement(CardMask hand) {
    BestArrangement arrangement = findBestMelds(hand);
    layOutBestArrangement(arrangement);
    return arrangement;
}

CardList inBestOrder(const CardList& hand, const BestArrangement& arrangement) {
    CardList ordered;
    ordered.reserve(hand.size());
    for (int i = 0; i < arrangement.cardCount; ++i)
        for (Card* card : hand)
            if (bitOf(card) == arrangement.order[static_cast<size_t>(i)]) {
                ordered.push_back(card);
                break;
            }
    // A card the arrangement does not hold (one without identity) keeps to the right end.
    for (Card* card : hand)
        if (!cardlist::contains(ordered, card)) ordered.push_back(card);
    return ordered;
}

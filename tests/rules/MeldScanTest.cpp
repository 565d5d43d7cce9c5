// The analysis reads runs and sets off bit sets; it must take exactly the melds, in exactly the order,
// and leave exactly the cards, that the greedy scan it replaced did. The scan is kept here as it stood
// and both run on many random hands of every size up to 16, with runs and sets planted in some.
#include <algorithm>
#include <random>

#include "TableFixture.h"

namespace {
using MeldScan = TableFixture;

// The greedy scan as the analysis had it: sort, then from left to right grow a chain while each card
// follows the last, take a chain of three or more whole and start again.
CardGroups scannedMelds(CardList& source, bool runs) {
    auto suitKey = [](const Card* c) { return c->NumberCardType * 13 + c->NumberCardName; };
    auto rankKey = [](const Card* c) { return c->NumberCardName * 8 + c->NumberCardType; };
    std::stable_sort(source.begin(), source.end(), [&](const Card* a, const Card* b) {
        return runs ? suitKey(a) < suitKey(b) : rankKey(a) < rankKey(b);
    });
    CardGroups groups;
    if (source.size() < 3) return groups;
    auto follows = [runs](const Card* x, const Card* last) {
        if (!runs) return x->NumberCardName == last->NumberCardName;
        return x->NumberCardName == last->NumberCardName + 1 && x->NumberCardType == last->NumberCardType;
    };
    CardList current;
    auto take = [&] {
        groups.push_back(current);
        cardlist::removeEach(source, current);
    };
    current.assign(1, source[0]);
    size_t i = 1;
    while (i < source.size()) {
        Card* x = source[i];
        const Card* last = current.back();
        ++i;
        if (follows(x, last)) {
            cardlist::removeFirst(current, x);
            current.push_back(x);
            if (i >= source.size() && current.size() >= 3) take();
        } else {
            if (current.size() >= 3) {
                take();
                i = 1;
            }
            current.assign(1, x);
        }
    }
    return groups;
}
}  // namespace

TEST_F(MeldScan, RunsAndSetsAreTheOnesTheGreedyScanTook) {
    std::vector<Card*> all;
    for (auto& [code, card] : deck)
        all.push_back(card);
    std::mt19937 random(2024);
    int withMelds = 0;
    for (int hand = 0; hand < 20000; ++hand) {
        std::vector<Card*> shuffled = all;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        // Half the hands are drawn from a few ranks of two suits, where runs and sets crowd each other.
        if (hand % 2 == 1)
            std::erase_if(shuffled, [&](const Card* card) {
                return card->NumberCardName > 6 || (card->NumberCardType > 2 && card->NumberCardName > 3);
            });
        const size_t size =
            std::uniform_int_distribution<size_t>(0, std::min<size_t>(16, shuffled.size()))(random);
        CardList source(shuffled.begin(), shuffled.begin() + static_cast<std::ptrdiff_t>(size));
        for (bool runs : {true, false}) {
            CardList expectedLeft = source;
            const CardGroups expected = scannedMelds(expectedLeft, runs);
            CardList left = source;
            CardGroups found;
            if (runs)
                seat->sortStraight(left, found);
            else
                seat->sortTrip(left, found);
            ASSERT_EQ(text(found), text(expected)) << (runs ? "runs" : "sets") << " of " << text(source);
            ASSERT_EQ(text(left), text(expectedLeft)) << (runs ? "runs" : "sets") << " of " << text(source);
            withMelds += !expected.empty();
        }
    }
    // The planted hands do hold melds: the comparison is not one of empty lists.
    EXPECT_GT(withMelds, 5000);
}

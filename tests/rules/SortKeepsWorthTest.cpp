// Pressing Sort must never change what a hand is worth: after sortCard the layout leaves exactly the
// deadwood the analysis found (its melds may read otherwise: two runs of one suit that meet show as
// one), so the next checkPoint finds the same worth. Checked on many random hands laid
// out in random screen orders, most of them showing melds side by side.
#include <algorithm>
#include <random>
#include <set>

#include "TableFixture.h"

namespace {
using SortKeepsWorth = TableFixture;

// A random hand of `size` cards as it might stand on screen: a few melds side by side (sets in any
// order, runs rising), sometimes two that compete for a loose card, the rest of the cards between them.
std::vector<std::string> randomScreen(std::mt19937& random, size_t size) {
    std::vector<std::string> deck;
    for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"})
        for (const char* suit : {"H", "D", "C", "S"})
            deck.push_back(std::string(rank) + suit);
    auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    std::set<std::string> used;
    std::vector<std::vector<std::string>> blocks;
    size_t count = 0;
    const int plantedMelds = pick(4);
    for (int m = 0; m < plantedMelds; ++m) {
        std::vector<std::string> meld;
        std::string loose;
        const int shape = pick(5);
        if (shape == 0) {
            // A set and a run side by side on screen compete for the loose card that could extend either:
            // the set's fourth card, next in rank to the run's end.
            int rank = 1 + pick(11), suit = pick(4), step = pick(2) == 0 ? -1 : 1;
            for (int other = 0; other < 4; ++other)
                if (other != suit) meld.push_back(deck[rank * 4 + other]);
            std::vector<std::string> run;
            for (int k = 1; k <= 3; ++k) {
                int runRank = rank + step * k;
                if (runRank < 0 || runRank > 12) break;
                run.push_back(deck[runRank * 4 + suit]);
            }
            if (run.size() < 3) continue;
            if (step < 0) std::reverse(run.begin(), run.end());
            meld.insert(meld.end(), run.begin(), run.end());
            loose = deck[rank * 4 + suit];
        } else if (shape <= 2) {
            int rank = pick(13), length = 3 + pick(2);
            std::vector<int> suits = {0, 1, 2, 3};
            std::shuffle(suits.begin(), suits.end(), random);
            for (int k = 0; k < length; ++k)
                meld.push_back(deck[rank * 4 + suits[k]]);
        } else {
            int length = 3 + pick(3), start = pick(13 - length + 1), suit = pick(4);
            for (int k = 0; k < length; ++k)
                meld.push_back(deck[(start + k) * 4 + suit]);
        }
        bool clash = count + meld.size() + (loose.empty() ? 0 : 1) > size;
        for (const std::string& card : meld)
            clash = clash || used.count(card) > 0;
        if (clash || used.count(loose) > 0) continue;
        used.insert(meld.begin(), meld.end());
        count += meld.size();
        blocks.push_back(meld);
        if (!loose.empty()) {
            used.insert(loose);
            blocks.push_back({loose});
            ++count;
        }
    }
    while (count < size) {
        const std::string& card = deck[pick(52)];
        if (!used.insert(card).second) continue;
        blocks.push_back({card});
        ++count;
    }
    std::shuffle(blocks.begin(), blocks.end(), random);
    std::vector<std::string> screen;
    for (const auto& block : blocks)
        screen.insert(screen.end(), block.begin(), block.end());
    return screen;
}

std::string joined(const std::vector<std::string>& words) {
    std::string result;
    for (const std::string& word : words)
        result += (result.empty() ? "" : " ") + word;
    return result;
}

std::set<std::set<const Card*>> asSets(const CardGroups& groups) {
    std::set<std::set<const Card*>> result;
    for (const CardList& group : groups)
        result.insert(std::set<const Card*>(group.begin(), group.end()));
    return result;
}
}  // namespace

TEST_F(SortKeepsWorth, SortingKeepsTheDeadwoodAndTheWorthOnRandomHands) {
    std::mt19937 random(20240611);
    int handsWithMelds = 0;
    int handsShownOtherwise = 0;  // the layout reads the same melded cards as other melds
    for (int round = 0; round < 20000; ++round) {
        const size_t size = 4 + static_cast<size_t>(round % 8);  // 4 ... 11 cards
        const std::string screen = joined(randomScreen(random, size));
        show(screen);
        const int before = seat->checkPoint(false);
        int deadwoodValue = 0;
        for (const Card* card : seat->ListOddAfterSort())
            deadwoodValue += card->_CardValue;
        ASSERT_EQ(before, deadwoodValue) << screen;
        const int beforeDiscard = seat->checkPoint(true);

        seat->sortCard(round % 4 == 3);  // now and then the end-of-round layout
        const auto found = asSets(seat->ListGroupAfterSort());
        const CardList deadwood = seat->ListOddAfterSort();
        handsWithMelds += found.empty() ? 0 : 1;
        CardList shownDeadwood = seat->ListOddManual();
        CardList foundDeadwood = deadwood;
        std::sort(shownDeadwood.begin(), shownDeadwood.end());
        std::sort(foundDeadwood.begin(), foundDeadwood.end());
        ASSERT_EQ(shownDeadwood, foundDeadwood)
            << screen << "\n  sorted: " << text(seat->ListCard())
            << "\n  found: " << ::testing::PrintToString(text(seat->ListGroupAfterSort()));
        if (asSets(seat->ListManual()) != found) ++handsShownOtherwise;
        for (const Card* card : deadwood)
            ASSERT_EQ(card->IsInGroup, -1) << screen;
        ASSERT_EQ(seat->checkPoint(false), before) << screen;
        ASSERT_EQ(seat->checkPoint(true), beforeDiscard) << screen;
        CardList shown = cards(screen);
        CardList sorted = seat->ListCard();
        std::sort(shown.begin(), shown.end());
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, shown) << screen;
    }
    EXPECT_GT(handsWithMelds, 10000);  // the hands really exercise the layout of melds
    RecordProperty("hands_shown_otherwise", handsShownOtherwise);
}

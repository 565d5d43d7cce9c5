#include "BasePlayer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "ColouringPass.h"
#include "MeldLayout.h"

namespace {
// The colouring pass on the seat's own cards.
struct SeatHand {
    const CardList& cards;

    int size() const { return static_cast<int>(cards.size()); }
    int rank(int i) const { return cards[i]->NumberCardName; }
    int suit(int i) const { return cards[i]->NumberCardType; }
    int group(int i) const { return cards[i]->IsInGroup; }
    int kind(int i) const { return cards[i]->CardGroup; }
    void mark(int i, int group, int kind) const {
        cards[i]->IsInGroup = group;
        cards[i]->CardGroup = kind;
    }
    void clear(int i) const {
        mark(i, -1, 0);
        cards[i]->setHightlight(false);
    }
};

void clearMarkers(Card* card) {
    card->IsInGroup = -1;
    card->CardGroup = 0;
}

// Both sort keys are unique per card and below kKeyLimit. A hand is small and its order random, so the
// keys are marked in a bit set and read back in order: no comparison for the branch predictor to miss.
// A list that repeats a card (two equal keys) takes a stable insertion sort instead.
constexpr int kKeyLimit = 128;

template <class Key>
bool sortByKeyBits(CardList& list, Key key) {
    std::uint64_t bits[2] = {0, 0};
    Card* byKey[kKeyLimit];
    for (Card* card : list) {
        const int cardKey = key(card);
        if (cardKey < 0 || cardKey >= kKeyLimit) return false;
        std::uint64_t& word = bits[cardKey >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (cardKey & 63);
        if (word & bit) return false;
        word |= bit;
        byKey[cardKey] = card;
    }
    size_t at = 0;
    for (int w = 0; w < 2; ++w)
        for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
            list[at++] = byKey[w * 64 + std::countr_zero(word)];
    return true;
}

template <class Key>
void sortByKey(CardList& list, Key key) {
    constexpr size_t kSmall = 16;
    if (list.size() <= kSmall && sortByKeyBits(list, key)) return;
    std::stable_sort(list.begin(), list.end(), [&](const Card* a, const Card* b) { return key(a) < key(b); });
}
}  // namespace

void BasePlayer::sortTheSameType(CardList& list) {
    sortByKey(list, [](const Card* card) { return card->NumberCardType * 13 + card->NumberCardName; });
}

void BasePlayer::sortTheSameName(CardList& list) {
    sortByKey(list, [](const Card* card) { return card->NumberCardName * 8 + card->NumberCardType; });
}

CardList& BasePlayer::appendGroup(CardGroups& groups) {
    // Room for a whole hand from the start: a recycled group never grows for the next hand's meld.
    constexpr size_t kGroupRoom = 16;
    if (mSpareGroups.empty()) {
        groups.emplace_back().reserve(kGroupRoom);
    } else {
        groups.push_back(std::move(mSpareGroups.back()));
        mSpareGroups.pop_back();
        groups.back().clear();
    }
    return groups.back();
}

void BasePlayer::clearGroups(CardGroups& groups) {
    for (CardList& group : groups) {
        group.clear();
        mSpareGroups.push_back(std::move(group));
    }
    groups.clear();
}

void BasePlayer::copyManualGroups(CardList& hand, bool lastToFirst) {
    const size_t count = mListManual.size();
    for (size_t k = 0; k < count; ++k) {
        const CardList& manual = mListManual[lastToFirst ? count - 1 - k : k];
        // A group of one card is no meld the hand shows (a three-card hand colours only its first
        // card): its card stays ungrouped and the analysis may meld it afresh.
        if (!cardlist::holdsTwoCards(manual)) continue;
        appendGroup(mListGroupCard) = manual;
        cardlist::removeEach(hand, manual);
    }
}

void BasePlayer::extendManualGroups(size_t count, bool lastToFirst, CardList& source) {
    // Both analyses grow the manual groups in the order the hand shows them, first to last, so the
    // analysis that offers a gin is the one that scores it.
    for (size_t k = 0; k < count; ++k)
        extendGroup(mListGroupCard[lastToFirst ? count - 1 - k : k], source);
}

void BasePlayer::extendGroup(CardList& group, CardList& source) {
    const Card* first = group[0];
    const Card* second = group[1];
    size_t j = 0;
    while (j < source.size()) {
        Card* card = source[j];
        if (card->NumberCardName == first->NumberCardName && card->NumberCardName == second->NumberCardName) {
            if (!cardlist::contains(group, card)) group.push_back(card);
            source.erase(source.begin() + static_cast<std::ptrdiff_t>(j));
            continue;  // test the card that now stands here
        }
        if (card->NumberCardType == first->NumberCardType && card->NumberCardType == second->NumberCardType) {
            if (card->NumberCardName + 1 == group.front()->NumberCardName) {
                if (!cardlist::contains(group, card)) group.insert(group.begin(), card);
            } else if (card->NumberCardName == group.back()->NumberCardName + 1) {
                if (!cardlist::contains(group, card)) group.push_back(card);
            } else {
                ++j;
                continue;
            }
            source.erase(source.begin() + static_cast<std::ptrdiff_t>(j));
            j = 0;  // the run has a new end: look again from the start
            continue;
        }
        ++j;
    }
}

bool BasePlayer::takeMeldsByBits(CardList& source, CardGroups& listGroup, bool runs) {
    // The greedy scan below takes, from left to right, every longest chain of three or more cards that
    // follow each other (a run in one suit, or one rank's cards): once a chain is taken the scan starts
    // again, and finds nothing new before the card that broke the chain. With every card in a bit (runs:
    // 16 bits a suit, by rank; sets: 4 bits a rank, by suit) the chains are read off the bits in that
    // order, without a comparison to mispredict. A hand that repeats a card takes the scan.
    constexpr size_t kMostCards = 16;
    if (source.size() > kMostCards) return false;
    std::uint64_t bits = 0;
    Card* byBit[64];
    for (Card* card : source) {
        const int rank = card->NumberCardName - 1, suit = card->NumberCardType - 1;
        if (rank < 0 || rank >= 13 || suit < 0 || suit >= 4) return false;
        const int at = runs ? suit * 16 + rank + 1 : rank * 4 + suit;
        const std::uint64_t bit = std::uint64_t{1} << at;
        if (bits & bit) return false;
        bits |= bit;
        byBit[at] = card;
    }
    std::uint64_t melded = 0;
    if (runs) {
        // A bit that starts three in a row, and the cards those rows cover; suits are kept apart by the
        // empty bits around each suit's thirteen.
        const std::uint64_t starts = bits & (bits >> 1) & (bits >> 2);
        melded = starts | (starts << 1) | (starts << 2);
    } else {
        // Whether four suit bits hold three or four cards (a table: the build targets no popcount).
        constexpr std::uint16_t kThreeOrFour = (1 << 7) | (1 << 11) | (1 << 13) | (1 << 14) | (1 << 15);
        for (int rank = 0; rank < 13; ++rank) {
            const std::uint64_t suits = (bits >> (rank * 4)) & 0xF;
            if ((kThreeOrFour >> suits) & 1) melded |= suits << (rank * 4);
        }
    }
    CardList* group = nullptr;
    int previous = -2;
    for (std::uint64_t word = melded; word != 0; word &= word - 1) {
        const int at = std::countr_zero(word);
        // A run goes on while the ranks follow; a set is one rank's four bits.
        const bool sameGroup = runs ? at == previous + 1 : at / 4 == previous / 4 && previous >= 0;
        if (!sameGroup) group = &appendGroup(listGroup);
        group->push_back(byBit[at]);
        previous = at;
    }
    size_t kept = 0;
    for (std::uint64_t word = bits & ~melded; word != 0; word &= word - 1)
        source[kept++] = byBit[std::countr_zero(word)];
    source.resize(kept);
    return true;
}

void BasePlayer::takeMelds(CardList& source, CardGroups& listGroup, bool runs) {
    if (takeMeldsByBits(source, listGroup, runs)) return;
    if (runs)
        sortTheSameType(source);
    else
        sortTheSameName(source);
    if (source.size() < 3) return;
    auto follows = [runs](const Card* x, const Card* last) {
        if (!runs) return x->NumberCardName == last->NumberCardName;
        return x->NumberCardName == last->NumberCardName + 1 && x->NumberCardType == last->NumberCardType;
    };
    CardList& current = mScratch;
    auto take = [&] {
        appendGroup(listGroup) = current;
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
}

void BasePlayer::sortStraight(CardList& source, CardGroups& listGroup) {
    takeMelds(source, listGroup, true);
}

void BasePlayer::sortTrip(CardList& source, CardGroups& listGroup) {
    takeMelds(source, listGroup, false);
}

void BasePlayer::forceSortListGroupOrder() {
    CardGroups& groups = mListGroupCard;
    for (CardList& group : groups)
        cardlist::removeRepeats(group);
    // One pass: a set moves one place towards the front past a group that is not a set.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        if (cardlist::isSet(groups[i + 1]) && !cardlist::isSet(groups[i]))
            std::swap(groups[i], groups[i + 1]);
    if (groups.size() < 2) return;
    // The card of a set that could extend a run upwards goes to the far end of the set, so that on
    // screen it does not stand next to that run.
    for (size_t s = 0; s < groups.size(); ++s) {
        CardList& set = groups[s];
        if (!cardlist::isSet(set)) continue;
        for (size_t h = 0; h < groups.size(); ++h) {
            if (h == s) continue;
            const CardList& other = groups[h];
            if (set.front()->NumberCardName == other.back()->NumberCardName + 1 &&
                set.front()->NumberCardType == other.front()->NumberCardType)
                std::rotate(set.begin(), set.begin() + 1, set.end());
        }
    }
    // Those rules do not cover every hand; where the layout would leave other deadwood than the analysis
    // (and so change what the hand is worth), another order of the groups or of a set's cards does.
    arrangeGroupsForLayout(groups, mListOdd, mIsEndGame);
}

void BasePlayer::sortCard(bool isEndGame) {
    mIsEndGame = isEndGame;
    clearGroups(mListGroupCard);
    copyManualGroups(mListCard, true);
    extendManualGroups(mListGroupCard.size(), true, mListCard);
    sortStraight(mListCard, mListGroupCard);
    sortTrip(mListCard, mListGroupCard);
    for (Card* card : mListCard)
        clearMarkers(card);
    mListOdd = mListCard;
    forceSortListGroupOrder();
    for (const CardList& group : mListGroupCard)
        for (auto card = group.rbegin(); card != group.rend(); ++card) {
            clearMarkers(*card);
            cardlist::moveToFront(mListCard, *card);
        }
    for (const CardList& group : mListGroupCard)
        cardlist::removeEach(mListOdd, group);
    setAllPosition(0.2f);
}

void BasePlayer::virtualSortCard() {
    clearGroups(mListGroupCard);
    mListCardVirtual = mListCard;
    copyManualGroups(mListCardVirtual, false);
    extendManualGroups(mListGroupCard.size(), false, mListCardVirtual);
    sortStraight(mListCardVirtual, mListGroupCard);
    sortTrip(mListCardVirtual, mListGroupCard);
    mListOdd = mListCardVirtual;
    // The group cards go to the front, the last group first, as the layout would show them. Every
    // group card has left the working copy, so the deadwood holds none of them; where a card stands in
    // two groups, the later group keeps it.
    CardList& ordered = mScratch;
    ordered.clear();
    for (auto group = mListGroupCard.rbegin(); group != mListGroupCard.rend(); ++group)
        for (Card* card : *group)
            if (!cardlist::contains(ordered, card)) ordered.push_back(card);
    ordered.insert(ordered.end(), mListOdd.begin(), mListOdd.end());
    mListCardVirtual.swap(ordered);
}

int BasePlayer::deadwoodTotal(const CardList& deadwood, bool exceptLast) const {
    int sum = cardlist::valueSum(deadwood);
    return exceptLast ? sum - cardlist::highestValue(deadwood) : sum;
}

int BasePlayer::checkPoint(bool exceptLast) {
    virtualSortCard();
    // The deadwood counted is ListOddAfterSort, the hand less every group card. The hand holds each card
    // once and every group card has left the working copy, so those are exactly the cards of mListOdd
    // (there by rank, not in hand order), and neither the sum nor the highest value depends on order.
    return deadwoodTotal(mListOdd, exceptLast);
}

int BasePlayer::checkPointWithNotSort(bool exceptLast) {
    return deadwoodTotal(ListOddManual(), exceptLast);
}

void BasePlayer::sortExceptDeadWood(CardList receiveCard) {
    mIsEndGame = true;
    clearGroups(mListGroupCard);
    copyManualGroups(mListCard, true);
    extendManualGroups(mListGroupCard.size(), true, receiveCard);
    for (Card* card : mListCard)
        clearMarkers(card);
    mListOdd = mListCard;
    for (const CardList& group : mListGroupCard)
        for (auto card = group.rbegin(); card != group.rend(); ++card) {
            clearMarkers(*card);
            cardlist::moveToFront(mListCard, *card);
        }
    for (const CardList& group : mListGroupCard)
        cardlist::removeEach(mListOdd, group);
    mListCard.clear();
    forceSortListGroupOrder();
    for (const CardList& group : mListGroupCard)
        for (auto card = group.rbegin(); card != group.rend(); ++card)
            cardlist::moveToFront(mListCard, *card);
    mListCard.insert(mListCard.end(), mListOdd.begin(), mListOdd.end());
    setAllPosition(0.2f);
}

void BasePlayer::showReckonedMelds(const CardGroups& melds) {
    mIsEndGame = true;
    clearGroups(mListGroupCard);
    mListOdd = mListCard;
    for (const CardList& meld : melds) {
        appendGroup(mListGroupCard) = meld;
        cardlist::removeEach(mListOdd, meld);
    }
    sortTheSameName(mListOdd);
    mListCard.clear();
    for (const CardList& meld : melds)
        mListCard.insert(mListCard.end(), meld.begin(), meld.end());
    mListCard.insert(mListCard.end(), mListOdd.begin(), mListOdd.end());
    setAllPosition(0.2f);
    // The colouring pass reads neighbours only and may take a deadwood card into the run beside it; the
    // markers are set from the melds themselves.
    clearGroups(mListManual);
    for (Card* card : mListCard) {
        clearMarkers(card);
        card->setHightlight(false);
    }
    for (size_t group = 0; group < melds.size(); ++group) {
        CardList& shown = appendGroup(mListManual);
        for (Card* card : melds[group]) {
            card->IsInGroup = static_cast<int>(group % Card::kMeldColors.size());
            card->CardGroup = cardlist::isSet(melds[group]) ? 1 : 2;
            card->setHightlight(true);
            shown.push_back(card);
        }
    }
    mGroupColor = static_cast<int>(melds.size());
}

void BasePlayer::checkHightlightCard(Card* /*card*/, int index) {
    // The pass reads the hand by position: the card it colours is the one at `index` of the hand (a
    // seat re-placing its cards while one is dragged out may pass another).
    if (index < 0 || index >= static_cast<int>(mListCard.size())) return;
    Card* card = mListCard[index];
    SeatHand hand{mListCard};
    if (!colourPosition(hand, index, mGroupColor, mIsEndGame)) return;
    card->setHightlight(true);
    const size_t color = static_cast<size_t>(card->IsInGroup);
    if (mListManual.size() > color)
        mListManual[color].push_back(card);
    else
        appendGroup(mListManual).push_back(card);
}

void BasePlayer::setAllPosition(float time) {
    clearGroups(mListManual);
    mGroupColor = 0;
    for (size_t i = 0; i < mListCard.size(); ++i)
        setPositionByIndex(mListCard[i], static_cast<int>(i), time);
}

void BasePlayer::removeOddCard(Card* card) {
    mListCard.erase(std::remove(mListCard.begin(), mListCard.end(), card), mListCard.end());
    for (CardList& group : mListManual)
        cardlist::removeFirst(group, card);
    for (CardList& group : mListGroupCard)
        cardlist::removeFirst(group, card);
}

const CardGroups& BasePlayer::ListGroupAfterSort() {
    for (CardList& group : mListGroupCard)
        cardlist::removeRepeats(group);
    return mListGroupCard;
}

CardList BasePlayer::ListOddAfterSort() {
    CardList odd = mListCard;
    for (const CardList& group : ListGroupAfterSort())
        cardlist::removeEach(odd, group);
    return odd;
}

CardList BasePlayer::ListOddManual() const {
    CardList odd = mListCard;
    for (const CardList& group : mListManual)
        cardlist::removeEach(odd, group);
    return odd;
}

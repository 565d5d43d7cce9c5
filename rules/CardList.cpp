/*
 * Searches, edits and totals lists of card pointers. Cards match by pointer, not by rank and suit,
 * and removal deletes no card. The cards left behind keep their order. The rank and value helpers
 * read through the pointers, so those must not be null.
 */
#include "CardList.h"

#include <algorithm>

#include "Card.h"

namespace cardlist {

bool contains(const CardList& list, const Card* card) {
    return std::find(list.begin(), list.end(), card) != list.end();
}

int indexOf(const CardList& list, const Card* card) {
    auto it = std::find(list.begin(), list.end(), card);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The lists hold at most a hand of cards: plain loops beat the library's general moves here.
bool removeFirst(CardList& list, const Card* card) {
    const size_t size = list.size();
    size_t at = 0;
    while (at < size && list[at] != card)
        ++at;
    if (at == size) return false;
    for (; at + 1 < size; ++at)
        list[at] = list[at + 1];
    list.pop_back();
    return true;
}

void removeEach(CardList& list, const CardList& cards) {
    // `cards` must not be `list` itself, as removing would invalidate the loop over it.
    for (const Card* card : cards)
        removeFirst(list, card);
}

void removeRepeats(CardList& list) {
    // The search starts after p, so std::remove never overwrites the element it compares against
    // by reference.
    for (size_t p = 0; p < list.size(); ++p)
        list.erase(std::remove(list.begin() + static_cast<std::ptrdiff_t>(p) + 1, list.end(), list[p]),
                   list.end());
}

void moveToFront(CardList& list, Card* card) {
    size_t at = 0;
    while (at < list.size() && list[at] != card)
        ++at;
    if (at == list.size()) list.push_back(card);
    // A missing card was just appended at `at`. Moving C in A B C shifts to A A B, then C
    // overwrites the front.
    for (; at > 0; --at)
        list[at] = list[at - 1];
    list[0] = card;
}

bool holdsTwoCards(const CardList& list) {
    for (const Card* card : list)
        if (card != list.front()) return true;
    return false;
}

bool isSet(const CardList& group) {
    return group.size() >= 2 && group[0]->NumberCardName == group[1]->NumberCardName;
}

int valueSum(const CardList& list) {
    int sum = 0;
    for (const Card* card : list)
        sum += card->_CardValue;
    return sum;
}

int highestValue(const CardList& list) {
    int highest = 0;
    for (const Card* card : list)
        highest = std::max(highest, card->_CardValue);
    return highest;
}

}  // namespace cardlist

#pragma once

#include <vector>

class Card;

// Seats and the analysis only refer to cards: the deck owns them for the round, and every seat list
// is emptied (BasePlayer::refresh) before the deck gives its cards back. Plain pointers keep the
// analysis, which runs several times a turn, to a few copies of small arrays.
using CardList = std::vector<Card*>;
using CardGroups = std::vector<CardList>;

namespace cardlist {
bool contains(const CardList& list, const Card* card);
// The card's place in the list, or -1.
int indexOf(const CardList& list, const Card* card);
// Removes the first occurrence; false when the card is not there.
bool removeFirst(CardList& list, const Card* card);
// Removes the first occurrence of each card of `cards`.
void removeEach(CardList& list, const CardList& cards);
// Removes every later repeat of a card already in the list; the first occurrence stays.
void removeRepeats(CardList& list);
// Takes the card out wherever it is and puts it first.
void moveToFront(CardList& list, Card* card);
// At least two different cards (a list may repeat a card).
bool holdsTwoCards(const CardList& list);
// A group is a set when its first two cards have one rank; any other group is treated as a run.
bool isSet(const CardList& group);
int valueSum(const CardList& list);
int highestValue(const CardList& list);  // 0 for an empty list
}  // namespace cardlist

#pragma once

#include <array>
#include <cstdint>

#include "CardList.h"

// The least deadwood a hand can show, for the player who asks for it: an exact search over the melds of
// the hand (runs of three or more of a suit in sequence, ace low; sets of three or four; a card in one
// meld only), and a screen order whose colouring records exactly those melds. The seat's own analysis
// stays greedy; it keeps the melds a hand shows, so once the hand stands in this order checkPoint reads
// the least deadwood.
//
// A hand is a set of card bits: bit (suit - 1) * 13 + (rank - 1), the ace of hearts first. The search
// allocates nothing: the hand's melds are listed under their lowest card, and a depth-first search takes
// the lowest undecided card either as deadwood or as the first card of one of its melds, cutting every
// branch that can no longer beat the best arrangement found so far.
using CardMask = std::uint64_t;

struct BestArrangement {
    static constexpr int kMostCards = 11;
    static constexpr int kMostMelds = 3;  // eleven cards hold at most three melds

    std::array<CardMask, kMostMelds> melds{};  // left to right once laid out
    int meldCount = 0;
    CardMask deadwood = 0;
    int deadwoodValue = 0;  // the whole deadwood, as checkPoint(false) reads it
    // An eleven-card hand is about to discard: its worth is the deadwood less its highest card (what
    // checkPoint(true) reads), and the search minimises that, then the whole deadwood.
    bool exceptLast = false;
    int points = 0;  // the worth minimised: deadwoodValue, less the highest deadwood card when exceptLast
    // Set by layOutBestArrangement: the cards left to right (card bits), the melds first, then the
    // deadwood by rank; shown is true when the colouring pass over that order records exactly the melds.
    std::array<std::uint8_t, kMostCards> order{};
    int cardCount = 0;
    bool shown = false;
};

namespace bestarrangement {
constexpr int cardBit(int rank, int suit) {
    return (suit - 1) * 13 + (rank - 1);
}
int rankOfBit(int bit);  // 1 ... 13
int suitOfBit(int bit);  // 1 ... 4
// The cards' bits; a card without identity adds nothing.
CardMask handMask(const CardList& cards);
// The sum of the cards' deadwood values.
int valueOf(CardMask cards);
}  // namespace bestarrangement

// The search alone: melds, deadwood and points; no order. A hand of more than eleven cards is refused
// (logged) and reads as all deadwood.
BestArrangement findBestMelds(CardMask hand);
// Orders the melds found (and the cards inside a set) so that the colouring pass records exactly them.
// Returns `shown`; without such an order (a three-card run: the pass records its first card only) the
// hand still stands melds first.
bool layOutBestArrangement(BestArrangement& arrangement);
// Both: the search, then the layout.
BestArrangement findBestArrangement(CardMask hand);
// The cards of `hand` in the arrangement's screen order.
CardList inBestOrder(const CardList& hand, const BestArrangement& arrangement);

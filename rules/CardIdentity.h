#pragma once

#include <optional>
#include <string>
#include <string_view>

// Suit. NONE never occurs on a dealt card.
enum class CardType : int { NONE = 0, HEARTS = 1, DIAMONDS = 2, CLUBS = 3, SPADE = 4 };

// Rank; the ace is always low.
enum class CardName : int {
    NONE = 0,
    ACE = 1,
    TWO = 2,
    THREE = 3,
    FOUR = 4,
    FIVE = 5,
    SIX = 6,
    SEVEN = 7,
    EIGHT = 8,
    NINE = 9,
    TEN = 10,
    JACK = 11,
    QUEEN = 12,
    KING = 13,
};

// A card written the short way: rank then suit, "A 2 ... 9 T J Q K" and "H D C S" ("5H", "TD", "KS").
struct CardCode {
    CardName name = CardName::NONE;
    CardType type = CardType::NONE;

    bool operator==(const CardCode&) const = default;
};

// Reads "5H" (lower case is accepted too); nothing for any other word.
std::optional<CardCode> parseCardCode(std::string_view word);
// "5H"; "??" for a card without identity.
std::string cardCodeText(CardName name, CardType type);

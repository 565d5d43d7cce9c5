#pragma once

#include <string_view>

// The game's shared enumerations: the cards (rules), the variants and the cosmetic items (profile).
// They live here, below the card game, because the profile and the pictures need them too.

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

// The variant of the next game.
enum class GameType : int { KNOCK_GIN = 0, STRAIGHT_GIN = 1, BIG_GIN = 2, OKLAHOMA = 3 };

// The names of the first three are the preference keys of those values; the last two name no key.
enum class PlayerConfig : int {
    CURRENT_EXP = 0,
    LEVEL = 1,
    COIN = 2,
    LIST_UNLOCK_ITEM = 3,
    LIST_CHOOSE_ITEM = 4
};

// A kind of cosmetic item; its name is part of the item keys ("choose_CARD_FACE_5").
enum class TypeItem : int { BG = 1, CARD_BACK = 2, CARD_FACE = 3 };

// The items of each kind, numbered 1 to 5; item 1 is free.
enum class ItemBG : int { BG_BLUE = 1, BG_RED = 2, BG_GREEN = 3, BG_PURPLE = 4, BG_BLACK = 5 };
enum class ItemCardBack : int {
    CARD_BACK_1 = 1,
    CARD_BACK_2 = 2,
    CARD_BACK_3 = 3,
    CARD_BACK_4 = 4,
    CARD_BACK_5 = 5
};
enum class ItemCardFace : int {
    CARD_FACE_1 = 1,
    CARD_FACE_2 = 2,
    CARD_FACE_3 = 3,
    CARD_FACE_4 = 4,
    CARD_FACE_5 = 5
};

// The member names as declared: "SPADE", "CARD_BACK", "COIN". An undeclared value reads "NONE" (cards)
// or "" (the others).
std::string_view cardTypeName(CardType type);
std::string_view cardNameName(CardName name);  // "ACE" ... "KING"
std::string_view typeItemName(TypeItem type);
std::string_view playerConfigName(PlayerConfig config);

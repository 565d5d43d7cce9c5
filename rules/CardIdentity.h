#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "profile/GameEnums.h"  // CardType, CardName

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

/*
 * Converts between two-character card codes and rank and suit numbers, both ways through the same
 * letter tables, whose order must therefore match the enums.
 */
#include "CardIdentity.h"

#include <cctype>

namespace {
constexpr std::string_view kRankLetters = "A23456789TJQK";
constexpr std::string_view kSuitLetters = "HDCS";
}  // namespace

std::optional<CardCode> parseCardCode(std::string_view word) {
    if (word.size() != 2) return std::nullopt;
    // The cast to unsigned char matters: toupper is undefined for a negative char.
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    size_t rank = kRankLetters.find(upper(word[0]));
    size_t suit = kSuitLetters.find(upper(word[1]));
    if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
    // "5h" is found at 4 and 0, giving rank 5 and suit 1.
    return CardCode{static_cast<CardName>(rank + 1), static_cast<CardType>(suit + 1)};
}

std::string cardCodeText(CardName name, CardType type) {
    int rank = static_cast<int>(name);
    int suit = static_cast<int>(type);
    if (rank < 1 || rank > 13 || suit < 1 || suit > 4) return "??";
    return {kRankLetters[rank - 1], kSuitLetters[suit - 1]};
}

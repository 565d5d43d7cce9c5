/*
 * Turns enum values into their declared names, using each value as an index into a table. The
 * entries must therefore stay in the order of the enum's numbers, without gaps.
 */
#include "profile/GameEnums.h"

#include <array>

namespace {
// The index is tested while still signed, so a negative value gets `none` instead of becoming a
// huge size_t.
template <size_t N>
std::string_view nameAt(const std::array<std::string_view, N>& names, int index, std::string_view none) {
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<size_t>(index)] : none;
}
}  // namespace

std::string_view cardTypeName(CardType type) {
    static constexpr std::array<std::string_view, 5> names = {"NONE", "HEARTS", "DIAMONDS", "CLUBS", "SPADE"};
    return nameAt(names, static_cast<int>(type), "NONE");
}

std::string_view cardNameName(CardName name) {
    static constexpr std::array<std::string_view, 14> names = {"NONE", "ACE",  "TWO",   "THREE", "FOUR",
                                                               "FIVE", "SIX",  "SEVEN", "EIGHT", "NINE",
                                                               "TEN",  "JACK", "QUEEN", "KING"};
    return nameAt(names, static_cast<int>(name), "NONE");
}

std::string_view typeItemName(TypeItem type) {
    // TypeItem starts at 1, so a filler takes slot 0 and CARD_BACK, value 2, finds the third
    // entry.
    static constexpr std::array<std::string_view, 4> names = {"", "BG", "CARD_BACK", "CARD_FACE"};
    return nameAt(names, static_cast<int>(type), "");
}

std::string_view playerConfigName(PlayerConfig config) {
    static constexpr std::array<std::string_view, 5> names = {"CURRENT_EXP", "LEVEL", "COIN",
                                                              "LIST_UNLOCK_ITEM", "LIST_CHOOSE_ITEM"};
    return nameAt(names, static_cast<int>(config), "");
}

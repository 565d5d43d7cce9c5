/*
 * Chooses which style source the cards read and builds the sprite paths of faces and backs.
 * Instance looks the source up on each call, so a reference kept from earlier does not follow a
 * later Install.
 */
#include "CardStyleSource.h"

#include <array>

namespace {
platform::Ref<CardStyleSource>& installed() {
    static platform::Ref<CardStyleSource> source;
    return source;
}

constexpr std::array<const char*, 14> kRankNames = {"none", "ace",  "two",   "three", "four",
                                                    "five", "six",  "seven", "eight", "nine",
                                                    "ten",  "jack", "queen", "king"};
constexpr std::array<const char*, 5> kSuitNames = {"NONE", "HEARTS", "DIAMONDS", "CLUBS", "SPADE"};

template <size_t N>
const char* nameAt(const std::array<const char*, N>& names, int index) {
    // An index outside the table takes entry 0, so rank 14 reads "none".
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<size_t>(index)] : names[0];
}
}  // namespace

CardStyleSource& CardStyleSource::Instance() {
    static FreeCardStyles free;
    if (CardStyleSource* source = installed().get()) return *source;
    return free;
}

void CardStyleSource::Install(CardStyleSource* source) {
    installed() = source;
}

// Face set 2 with rank 12 and suit 4 gives "Sprites/Card_2/img_queen_SPADE".
std::string cardFaceSpritePath(int faceSet, CardName name, CardType type) {
    return "Sprites/Card_" + std::to_string(faceSet) + "/img_" + nameAt(kRankNames, static_cast<int>(name)) +
           "_" + nameAt(kSuitNames, static_cast<int>(type));
}

std::string cardBackSpritePath(int backStyle) {
    return "Sprites/CardBack/img_card_back_" + std::to_string(backStyle);
}

/*
 * Turns the variant and seat enumerators into fixed lowercase words; the pointers are to string
 * literals, so callers must not free them.
 */
#include "RoundSummary.h"

const char* RoundSummary::variantName(GameType type) {
    switch (type) {
        case GameType::KNOCK_GIN:
            return "knock";
        case GameType::STRAIGHT_GIN:
            return "straight";
        case GameType::BIG_GIN:
            return "big";
        case GameType::OKLAHOMA:
            return "oklahoma";
    }
    // A value outside the cases reads as "knock", like the default variant.
    return "knock";
}

const char* RoundSummary::seatName(Seat seat) {
    switch (seat) {
        case Seat::Human:
            return "human";
        case Seat::Computer:
            return "computer";
        case Seat::None:
            return nullptr;
    }
    return nullptr;
}

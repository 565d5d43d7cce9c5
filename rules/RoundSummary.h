#pragma once

#include <string>
#include <vector>

#include "profile/GameEnums.h"

// What one scored round came to, as the reckoning shows it; raised by the round controller after the
// points are added. Nothing in the game reads it: the tests and the autoplay do.
struct RoundSummary {
    enum class Seat { None, Human, Computer };

    GameType variant = GameType::KNOCK_GIN;
    std::string upcard;  // "7S"
    int knockLimit = 0;
    int rate = 1;
    Seat ender = Seat::None;  // the seat that ended the round; None for a drawn round
    std::string kind;         // "Knock", "Undercut", "Gin", "Big Gin" or "Tie"
    int humanDeadwood = 0;    // after lay-offs and the multiplier
    int computerDeadwood = 0;
    int bonus = 0;
    Seat winner = Seat::None;  // None for a drawn round
    int points = 0;            // what the winner scored
    int humanTotal = 0;        // the match points after this round
    int computerTotal = 0;
    std::vector<std::string> laidOff;  // the defender's cards laid off, in the order they went

    static const char* variantName(GameType type);  // "knock", "straight", "big", "oklahoma"
    static const char* seatName(Seat seat);         // "human", "computer", or nullptr for None
};

#pragma once

#include <string>

// One identity the computer opponent may appear under; it lasts as long as the seat.
struct CompInfo {
    std::string name;
    std::string avatar;  // "img_avatar_" and a number 1 ... 10, under "Sprites/Avatar/"
    int level = 0;       // kept with the identity, not shown
    int coin = 0;        // shown as the opponent's gold
};

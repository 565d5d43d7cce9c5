#pragma once

#include "CardList.h"

// The check behind sorting: a seat lays its hand out as the analysed groups in reverse list order,
// then the deadwood, and the colouring pass then rebuilds the manual groups from what the hand shows.
// It must leave the deadwood the analysis found, or pressing Sort would change what the hand is worth;
// it may show the melds otherwise (two runs of one suit that meet read as one long run).

// True when the colouring pass over that layout (starting from cleared markers) leaves exactly the
// cards of `deadwood` in no meld.
bool layoutKeepsDeadwood(const CardGroups& groups, const CardList& deadwood, bool isEndGame);

// Leaves `groups` alone when their layout keeps the deadwood. Otherwise tries the other orders of the groups
// (in permutation order of their positions) and, for each, every choice of the first card of each set
// (the set turned round, its order otherwise kept); takes the first that keeps the deadwood. False, with
// `groups` unchanged, when none does (a group of fewer than three cards is never shown as one).
bool arrangeGroupsForLayout(CardGroups& groups, const CardList& deadwood, bool isEndGame);

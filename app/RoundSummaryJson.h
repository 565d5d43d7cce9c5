#pragma once

#include <nlohmann/json.hpp>

#include "RoundSummary.h"

// A round summary as the commands print it: `variant`, `upcard`, `knock_limit`, `rate`, `ender`, `kind`,
// `human_deadwood`, `computer_deadwood`, `bonus`, `winner`, `points`, with `withTotals` the match points
// after the round (`human_total`, `computer_total`), then `laid_off`. Seats are "human", "computer" or
// null.
void writeRoundSummary(nlohmann::ordered_json& out, const RoundSummary& summary, bool withTotals);

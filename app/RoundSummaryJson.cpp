/*
 * Copies a finished round's summary into a JSON object the caller supplies.
 */
#include "RoundSummaryJson.h"

namespace {
// A seat without a name becomes JSON null; the test also keeps a null pointer from being turned
// into a string.
nlohmann::ordered_json seatName(RoundSummary::Seat seat) {
    const char* name = RoundSummary::seatName(seat);
    return name ? nlohmann::ordered_json(name) : nlohmann::ordered_json();
}
}  // namespace

// ordered_json keeps insertion order, so the order of these assignments is the printed order.
// Other keys already in `out` stay.
void writeRoundSummary(nlohmann::ordered_json& out, const RoundSummary& summary, bool withTotals) {
    out["variant"] = RoundSummary::variantName(summary.variant);
    out["upcard"] = summary.upcard;
    out["knock_limit"] = summary.knockLimit;
    out["rate"] = summary.rate;
    out["ender"] = seatName(summary.ender);
    out["kind"] = summary.kind;
    out["human_deadwood"] = summary.humanDeadwood;
    out["computer_deadwood"] = summary.computerDeadwood;
    out["bonus"] = summary.bonus;
    out["winner"] = seatName(summary.winner);
    out["points"] = summary.points;
    if (withTotals) {
        out["human_total"] = summary.humanTotal;
        out["computer_total"] = summary.computerTotal;
    }
    out["laid_off"] = summary.laidOff;
}

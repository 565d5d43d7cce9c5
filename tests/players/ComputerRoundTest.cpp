// Whole rounds between the real computer's seat and the human's rule seat through the real round
// controller, in every variant over several seeds: the cards stay whole after every frame, every
// decision pause lies in [1.5, 3.0] seconds of game time and end-of-round requests come without one.
#include <gtest/gtest.h>

#include <algorithm>

#include "ComputerSeatTable.h"

namespace {

struct Variant {
    GameType type;
    const char* name;
};

class ComputerRound : public ::testing::TestWithParam<Variant> {};

TEST_P(ComputerRound, PlaysWholeRoundsWithPausesInRange) {
    std::vector<double> pauses;
    int computerEnded = 0;
    for (std::uint64_t seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        ComputerTable table(GetParam().type, seed);
        table.rule->startGame(true);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(table.playRound());
            const RoundSummary& summary = table.summaries.back();
            if (summary.ender == RoundSummary::Seat::Computer) {
                ++computerEnded;
                // It never knocks where knocking is not allowed.
                if (GetParam().type == GameType::STRAIGHT_GIN || GetParam().type == GameType::BIG_GIN) {
                    EXPECT_EQ(summary.computerDeadwood, 0);
                }
                ASSERT_TRUE(table.computer->speech());
                EXPECT_EQ(table.computer->speech()->message(),
                          summary.computerDeadwood <= 0 ? "Going Gin" : "Knocking");
            }
            table.waitForResult();
            if (!table.matchPanel->shown.empty()) break;
            table.roundPanel->pressContinue();
        }
        for (double delay : table.computer->endDelays)
            EXPECT_EQ(delay, 0);
        pauses.insert(pauses.end(), table.computer->pauses.begin(), table.computer->pauses.end());
    }
    ASSERT_GT(pauses.size(), 20u);
    for (double pause : pauses) {
        EXPECT_GE(pause, Computer::kMinPause);
        // A pause ends at the first frame after it has run out.
        EXPECT_LE(pause, Computer::kMaxPause + RoundTable::kFrame + 1e-6);
    }
    // The pauses spread over the range rather than sitting at one value.
    EXPECT_LT(*std::min_element(pauses.begin(), pauses.end()), 1.8);
    EXPECT_GT(*std::max_element(pauses.begin(), pauses.end()), 2.7);
    RecordProperty("computer_ended", computerEnded);
}

INSTANTIATE_TEST_SUITE_P(Variants, ComputerRound,
                         ::testing::Values(Variant{GameType::KNOCK_GIN, "knock"},
                                           Variant{GameType::STRAIGHT_GIN, "straight"},
                                           Variant{GameType::BIG_GIN, "big"},
                                           Variant{GameType::OKLAHOMA, "oklahoma"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The built-in player of the human's seat on the real card table, booted as the program boots: it plays
// whole rounds by taps and drags alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "BaseGameRule.h"
#include "Boot.h"
#include "GameBoot.h"
#include "HumanPolicy.h"
#include "MyTrellisManager.h"
#include "ScreenStates.h"
#include "platform/headless/Driver.h"

namespace fs = std::filesystem;

namespace {
BootResult bootWithSeed(std::uint64_t seed) {
    BootOptions options = gameBootOptions({});  // no store
    options.world.seed = seed;
    return bootGame(std::move(options));
}
}  // namespace

// Every kind of move comes up over a few rounds: passing or taking the up-card, the stock, discards,
// and an end of round from the buttons or a drawn stock; the cards stay conserved throughout.
TEST(HumanPolicy, PlaysRoundsThroughTapsAndDragsOnly) {
    std::set<std::string> kinds;
    int roundsEnded = 0;
    for (std::uint64_t seed : {2u, 9u}) {
        SCOPED_TRACE(seed);
        BootResult booted = bootWithSeed(seed);
        ASSERT_NE(booted.world, nullptr) << booted.error;
        platform::headless::Driver driver(*booted.world, 1.0f / 30);
        HumanPolicy policy(driver);
        ScreenStateRun run{*booted.world, driver, policy};
        std::string error;
        ASSERT_TRUE(reachTableAfterDeal(run, error)) << error;
        BaseGameRule* rule = BaseGameRule::Instance();
        for (double t = 0; t < 600 && !rule->IsRoundOver(); t += driver.frameDelta()) {
            if (policy.move()) {
                std::string kind = policy.lastMove().substr(0, policy.lastMove().find(' '));
                kinds.insert(kind);
            } else {
                driver.step();
            }
            size_t cards = rule->mListCardOnBoard.size() + rule->mListCardRecycle.size() +
                           rule->mPlayer1->ListCard().size() + rule->mPlayer2->ListCard().size();
            ASSERT_EQ(cards, 52u);
        }
        EXPECT_TRUE(rule->IsRoundOver());
        roundsEnded += rule->IsRoundOver() ? 1 : 0;
    }
    EXPECT_EQ(roundsEnded, 2);
    EXPECT_TRUE(kinds.count("stock")) << "the policy never drew from the stock";
    EXPECT_TRUE(kinds.count("discard")) << "the policy never discarded";
    EXPECT_TRUE(kinds.count("pass") || kinds.count("take")) << "the policy never answered a first turn";
}

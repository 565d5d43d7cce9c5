// The random-input run: a few hundred inputs reach the table and hold every rule, and a seed repeats
// the run exactly, so a failure found by a long run can be replayed input by input with --trace.
#include "ChaosRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "GameBoot.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
ChaosResult runIn(const std::string& name, int inputs, std::uint64_t seed) {
    const fs::path data =
        fs::temp_directory_path() / ("ginrummy_chaos_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    ChaosOptions options;
    options.inputs = inputs;
    options.seed = seed;
    options.assetRoots = gameBootOptions(data).assetRoots;
    options.dataDir = data;
    platform::LogCapture quiet;  // the game's own lines, not the test's
    ChaosResult result = runChaos(options);
    fs::remove_all(data);
    return result;
}
}  // namespace

TEST(ChaosRun, RandomInputReachesTheTableAndASeedRepeatsTheRun) {
    const ChaosResult first = runIn("first", 600, 11);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_TRUE(first.broken.empty()) << first.broken;
    EXPECT_EQ(first.inputs, 600);
    EXPECT_TRUE(first.screens.count("MenuScene") && first.screens.count("GameScene"));
    EXPECT_GT(first.balanceChanges, 0);  // a stake at least was taken and explained
    EXPECT_EQ(first.anywhereTaps + first.aimedTaps + first.drags + first.backs + first.waits, first.inputs);

    const ChaosResult again = runIn("again", 600, 11);
    EXPECT_EQ(again.broken, first.broken);
    EXPECT_EQ(again.screens, first.screens);
    EXPECT_EQ(again.balanceChanges, first.balanceChanges);
    EXPECT_EQ(again.restarts, first.restarts);
    EXPECT_DOUBLE_EQ(again.simulatedSeconds, first.simulatedSeconds);
}

// Every data file the game ships must load: a broken layout fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <filesystem>

#include "ClassRegistry.h"
#include "GeneratedArt.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// Gives the names under which resources are loaded: relative to the root, with forward slashes and
// no extension, so Prefabs/UI/Card.json becomes Prefabs/UI/Card. A root that is not a folder gives
// an empty list.
std::vector<std::string> jsonResources(const fs::path& root) {
    std::vector<std::string> paths;
    if (!fs::is_directory(root)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            fs::path relative = fs::relative(entry.path(), root);
            relative.replace_extension();
            paths.push_back(relative.generic_string());
        }
    // Directory iteration has no fixed order; sorting makes each run load the files in the same
    // sequence.
    std::sort(paths.begin(), paths.end());
    return paths;
}
}  // namespace

TEST(Assets, EveryTemplateLevelAndConfigurationLoadsWithoutErrors) {
    registerAllClasses();
    World world(WorldConfig{GINRUMMY_ASSETS_DIR});
    addGeneratedArt(world);
    installMotionSystems(world);  // the game's world moves and overlaps things (cards carry trigger areas)
    for (const std::string& path : jsonResources(GINRUMMY_ASSETS_DIR)) {
        SCOPED_TRACE(path);
        // A new capture for each file ties a logged complaint to the path in the trace.
        LogCapture capture;
        auto data = world.resources().loadJson(path);
        ASSERT_NE(data, nullptr);
        if (path.starts_with("Prefabs/")) {
            EXPECT_NE(world.instantiate(path), nullptr);
        } else if (path.starts_with("Levels/")) {
            // loadLevel takes the bare level name, so the folder is stripped from the path.
            EXPECT_TRUE(world.loadLevel(fs::path(path).filename().string()));
        }
        // One frame runs before the logs are read, so problems that show only when the new objects
        // start are counted against this file.
        world.step(1.0f / 60.0f);
        // The message after << is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(dataErrors(capture).empty()) << dataErrors(capture).front();
        EXPECT_TRUE(dataWarnings(capture).empty()) << dataWarnings(capture).front();
    }
}

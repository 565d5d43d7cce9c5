#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyResourceManager.h"

// A scene over the test pictures and templates, with the game's own materials behind them, and the
// manager's caches empty before and after each test (they are process-wide).
struct ResourceLoading : ::testing::Test {
    platform::World world{platform::WorldConfig{TEST_ASSETS_DIR}};
    platform::LogCapture capture;

    static constexpr const char* kAce = "Sprites/Cards/img_ace_HEARTS";
    static constexpr const char* kTwo = "Sprites/Cards/img_two_HEARTS";
    static constexpr const char* kNine = "Sprites/Cards/img_nine_HEARTS";  // no such picture
    static constexpr const char* kPanel = "Prefabs/UI/Panel";

    void SetUp() override {
        world.resources().addRoot(GINRUMMY_ASSETS_DIR);
        MyResourceManager::UnloadAll();
    }
    void TearDown() override { MyResourceManager::UnloadAll(); }

    void frame() { world.step(0.016f); }
    std::vector<std::string> errors() const { return capture.lines(platform::LogLevel::Error); }
    static std::string missing(const std::string& method, const std::string& path) {
        return "[MyResourceManager] " + method + "(): Could not find file \"" + path + "\".";
    }
};

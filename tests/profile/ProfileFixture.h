#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Preferences.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"

// A world with the game's data and a store of its own, and that world's profile.
struct ProfileWorld : ::testing::Test {
    platform::World world{platform::WorldConfig{GINRUMMY_ASSETS_DIR}};
    PlayerInfo* profile = nullptr;

    ProfileWorld() {
        world.setPreferences(std::make_unique<platform::Preferences>(":memory:"));
        profile = PlayerInfo::Instance();
    }
    platform::Preferences& store() { return *world.preferences(); }
};

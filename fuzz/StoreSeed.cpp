// Writes a preference store as the game leaves it (the profile's keys of each kind), the seed the store
// target starts from: damage grows from a real file instead of from nothing.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/Preferences.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::filesystem::path file = argv[1];
    std::filesystem::remove(file);
    platform::Preferences store(file, std::chrono::milliseconds(0));
    store.setInt("COIN", 1250);
    store.setInt("LEVEL", 3);
    store.setInt("CURRENT_EXP", 40);
    store.setString("PlayerName", "Player");
    store.setString("avatar_path", "Sprites/Avatar/img_avatar_1");
    store.setInt("unlock_BG_2", 1);
    store.setFloat("MyBGM_Volume", 0.5f);
    store.setString("MyLocalization", "English");
    store.save();
    return store.canSaveNow() ? 0 : 1;
}

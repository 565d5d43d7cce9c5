// Any bytes as the preference store's file, as a crash, a full disk or another program may leave it:
// opening must keep a damaged file aside and start afresh (or run on defaults), and the profile's keys
// must read and write without a crash.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {
// A folder of this process's own, on a memory file system where there is one: every write of the store
// is flushed to disk, and runs of many thousand stores would wear a real one.
std::filesystem::path scratchFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    return base / ("ginrummy-fuzz-preferences-" + std::to_string(getpid()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::LogCapture quiet;
    const std::filesystem::path folder = scratchFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / platform::Preferences::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // No other copy of the game holds the file, so there is nothing to wait for.
    constexpr std::chrono::milliseconds noWait{0};
    int written = 0;
    bool saved = false;
    {
        platform::Preferences store(file, noWait);
        for (const auto& entry : store.entries()) {
            store.getInt(entry.key);
            store.getFloat(entry.key);
            store.getString(entry.key);
        }
        int coin = store.getInt("COIN", 1000);
        store.getString("PlayerName", "Player");
        store.getFloat("MyBGM_Volume", 1.0f);
        store.hasKey("LEVEL");
        written = coin / 2;
        store.setInt("COIN", written);
        store.save();
        saved = store.canSaveNow() && !store.hasUnsavedChanges();
    }
    // A write the store said it kept must be there when the game starts again.
    if (saved && platform::Preferences(file, noWait).getInt("COIN", 1000) != written) __builtin_trap();
    // The store, its journal and any damaged copy kept aside.
    std::filesystem::remove_all(folder);
    return 0;
}

// Damaged or missing data, one file at a time in a copy of the game's data: each says so in one clear
// line and the game runs on to its menu and a dialog, or, without a file it cannot do without, the boot
// stops with the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Boot.h"
#include "GameBoot.h"
#include "GeneratedArt.h"
#include "MyTrellisManager.h"
#include "ResourceList.h"
#include "ScreenStates.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/headless/Driver.h"

namespace fs = std::filesystem;

namespace {

struct Folders {
    fs::path assets;  // a copy of the authored data
    fs::path art;     // the generated art as links to the build's files (empty in a build without it)
    fs::path data;    // the preference store's folder
};

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The first half of the file, as a copy cut short leaves it.
void truncate(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

// Builds the game's copy of the data in a scratch folder and removes it afterwards.
class DataCopy {
  public:
    explicit DataCopy(const std::string& name) {
        mRoot = fs::temp_directory_path() / ("ginrummy_bad_data_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(mRoot);
        mFolders.assets = mRoot / "assets";
        mFolders.data = mRoot / "data";
        fs::create_directories(mFolders.data);
        fs::copy(GINRUMMY_ASSETS_DIR, mFolders.assets, fs::copy_options::recursive);
#ifdef GINRUMMY_GENERATED_ASSETS_DIR
        mFolders.art = mRoot / "art";
        fs::create_directories(mFolders.art);
        // Links, not copies: the art is large, and a case removes a link, never the build's file.
        const fs::path art = GINRUMMY_GENERATED_ASSETS_DIR;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
            const fs::path target = mFolders.art / fs::relative(entry.path(), art);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
#endif
    }
    ~DataCopy() {
        fs::remove_all(mRoot);
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;
    const Folders& folders() const {
        return mFolders;
    }

    BootOptions bootOptions() const {
        BootOptions options;
        options.assetRoots = {mFolders.assets};
        if (!mFolders.art.empty()) options.assetRoots.push_back(mFolders.art);
        options.dataDir = mFolders.data;
        return options;
    }

  private:
    fs::path mRoot;
    Folders mFolders;
};

struct Case {
    const char* what;
    std::function<void(const Folders&)> damage;
    const char* said;  // the one line (or, for a refused boot, the reason) saying what is wrong
    bool boots;
    bool needsArt = false;  // damages a generated picture or sound
};

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"a garbage preference store",
         [](const Folders& f) {
             writeFile(f.data / platform::Preferences::kFileName, std::string(4096, '\x5a'));
         },
         "was not readable; it was kept as", true},
        {"a truncated preference store",
         [](const Folders& f) {
             {
                 platform::Preferences store(f.data / platform::Preferences::kFileName);
                 for (int i = 0; i < 400; ++i)
                     store.setString("filler_" + std::to_string(i), std::string(100, 'x'));
                 store.save();
             }
             truncate(f.data / platform::Preferences::kFileName);
         },
         "[Preferences] Open(): The preference store", true},
        {"a truncated level table", [](const Folders& f) { truncate(f.assets / "Json/LevelConfig.json"); },
         "Could not read the level table \"Json/LevelConfig\" (the built-in table is used)", true},
        {"a garbage UI configuration",
         [](const Folders& f) {
             writeFile(f.assets / "Settings/Trellis/MyTrellisConfigStageScenes.json", "\x01\x02{");
         },
         "the UI configuration \"Settings/Trellis/MyTrellisConfigStageScenes\" is broken", false},
        {"a garbage remote-config file",
         [](const Folders& f) { writeFile(f.assets / "Settings/RemoteConfig.json", "{admob"); },
         "RemoteConfig.json\" is not a JSON object of values", true},
        {"a tester's garbage remote-config answer",
         [](const Folders& f) { writeFile(f.data / "remote_config.json", "[1, 2"); },
         "remote_config.json\" is not a JSON object of values", true},
        {"truncated app settings", [](const Folders& f) { truncate(f.assets / "Settings/App.json"); },
         "Could not read Settings/App: malformed JSON", true},
        {"truncated advertising settings", [](const Folders& f) { truncate(f.assets / "Settings/Ads.json"); },
         "Could not read Settings/Ads: malformed JSON", true},
        {"a truncated popup template",
         [](const Folders& f) { truncate(f.assets / "Prefabs/Trellis/Popups/DialogSetting.json"); },
         "Malformed JSON in \"Prefabs/Trellis/Popups/DialogSetting\"", true},
        {"a missing menu template",
         [](const Folders& f) { fs::remove(f.assets / "Prefabs/Trellis/Scenes/MenuScene.json"); },
         "the template \"Prefabs/Trellis/Scenes/MenuScene\" is missing", false},
        {"a garbage card template",
         [](const Folders& f) { writeFile(f.assets / "Prefabs/UI/Card.json", "card"); },
         "the template \"Prefabs/UI/Card\" is broken", false},
        {"a removed level table", [](const Folders& f) { fs::remove(f.assets / "Json/LevelConfig.json"); },
         "] checkResources(): Could not find file \"Json/LevelConfig\"", true},
        {"a missing picture",
         [](const Folders& f) { fs::remove(f.art / "Sprites/Background/img_bg_blue.png"); },
         "] checkResources(): Could not find file \"Sprites/Background/img_bg_blue\"", true, true},
        {"a missing sound", [](const Folders& f) { fs::remove(f.art / "Sounds/sfx_click.wav"); },
         "] checkResources(): Could not find file \"Sounds/sfx_click\"", true, true},
    };
    return table;
}

std::vector<std::string> saidLines(const platform::LogCapture& logs) {
    std::vector<std::string> lines = dataWarnings(logs);
    for (std::string& line : dataErrors(logs))
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace

TEST(BadData, EachDamagedFileIsSaidOnceAndTheGameRunsOnOrStopsCleanly) {
    int index = 0;
    for (const Case& test : cases()) {
        SCOPED_TRACE(test.what);
#ifndef GINRUMMY_GENERATED_ASSETS_DIR
        if (test.needsArt) continue;  // this build has no pictures or sounds to take one from
#endif
        DataCopy copy("case" + std::to_string(index++));
        test.damage(copy.folders());
        platform::LogCapture logs;
        BootResult booted = bootGame(copy.bootOptions());
        if (!test.boots) {
            EXPECT_EQ(booted.world, nullptr);
            EXPECT_EQ(booted.exitStatus, 1);
            EXPECT_NE(booted.error.find(test.said), std::string::npos) << booted.error;
            continue;
        }
        ASSERT_NE(booted.world, nullptr) << booted.error;
        platform::headless::Driver driver(*booted.world);
        std::string error;
        ASSERT_TRUE(reachMenu(driver, error)) << error;
        // The player goes on: the settings dialog (unless its template is the damaged file) and back.
        driver.advance(1.0);
        driver.tap("MenuScene/btnSetting");
        driver.advance(1.0);
        driver.pressBack();
        driver.advance(1.0);
        const std::vector<std::string> lines = saidLines(logs);
        const auto saying = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(test.said) != std::string::npos;
        });
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        EXPECT_EQ(saying, 1) << all;
        booted.world->sendApplicationQuit();
    }
}

// The list of files the game names matches the shipped data: nothing on it is missing.
TEST(BadData, TheShippedDataHasEveryFileTheGameNames) {
#ifndef GINRUMMY_GENERATED_ASSETS_DIR
    GTEST_SKIP() << "this build has no generated pictures or sounds";
#else
    platform::Resources resources(GINRUMMY_ASSETS_DIR);
    resources.addRoot(GINRUMMY_GENERATED_ASSETS_DIR);
    platform::LogCapture logs;
    EXPECT_EQ(reportMissingResources(resources), std::vector<std::string>{});
    EXPECT_TRUE(logs.lines(platform::LogLevel::Warning).empty());
    EXPECT_GT(namedResources(resources).size(), 300u);  // the card faces alone are 260
#endif
}

/*
 * Exercises loading bundles of JSON templates from file URLs, with real files in a temporary
 * folder. A test writes files, asks the downloader for a URL and a version, and steps the world
 * one frame, after which the request holds either a bundle or an error. Successful reads go into a
 * cache that belongs to the downloader, and later requests for the same URL and version are served
 * from it. A bundle can be a folder with one template per file or a single file that maps names to
 * templates.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/AssetBundle.h"
#include "platform/AsyncLoader.h"
#include "platform/World.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
struct Bundles : ::testing::Test {
    fs::path folder;
    World world;
    // Must stay below world, because members are initialised in declaration order and this
    // reference is obtained from it.
    AssetBundleDownloader& downloader = AssetBundleDownloader::of(world);

    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        folder =
            fs::temp_directory_path() / ("ginrummy-bundles-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same name may have left, since its TearDown would
        // not have run.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& relative, const std::string& text) {
        fs::path file = folder / relative;
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the URL is returned.
        std::ofstream(file) << text;
        return "file://" + file.string();
    }
    // Paths are joined without escaping, so a test that wants %20 or a broken escape writes it
    // into the argument itself.
    std::string url(const std::string& relative = {}) {
        return "file://" + (relative.empty() ? folder : folder / relative).string();
    }
    std::shared_ptr<BundleRequest> fetch(const std::string& at, int version) {
        auto request = downloader.download(at, version);
        world.step(0.016f);
        return request;
    }
};
}  // namespace

TEST_F(Bundles, AFolderHoldsOneTemplatePerFileNamedByItsPath) {
    write("Popup.json", R"({"name": "Popup", "children": [{"name": "Title"}]})");
    write("Screens/Menu.json", R"({"name": "Menu"})");
    write("notes.txt", "not part of the bundle");
    // Calls the downloader directly because fetch steps a frame, which would hide the undelivered
    // state checked next.
    auto request = downloader.download(url(), 1);
    EXPECT_FALSE(request->isDone);  // a later frame delivers it
    world.step(0.016f);
    ASSERT_TRUE(request->isDone);
    ASSERT_NE(request->bundle, nullptr) << request->error;
    EXPECT_TRUE(request->error.empty());
    // The name is the path below the folder without its extension, so Screens/Menu.json becomes
    // Screens/Menu, and notes.txt is skipped.
    EXPECT_EQ(request->bundle->allAssetNames(), (std::vector<std::string>{"Popup", "Screens/Menu"}));
    EXPECT_EQ(request->bundle->url(), url());

    auto popup = request->bundle->loadAsset("Popup");
    ASSERT_NE(popup, nullptr);
    GameObject* made = world.instantiateTree(*popup);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->findChild("Title"), nullptr);

    request->bundle->unload();
    EXPECT_FALSE(request->bundle->isLoaded());
    EXPECT_EQ(request->bundle->loadAsset("Popup"), nullptr);
    EXPECT_EQ((*popup)["name"], "Popup");  // what was taken stays alive
}

TEST_F(Bundles, AFileMapsNamesToTemplatesAndEscapedPathsWork) {
    std::string at = write("my bundle.json", R"({"DialogExit": {"name": "DialogExit"}, "Fader": {}})");
    // The space in the file name is written as %20 here and left plain in the URL from write; both
    // must reach the same file.
    std::string escaped = url("my%20bundle.json");
    auto request = fetch(escaped, 0);
    ASSERT_NE(request->bundle, nullptr) << request->error;
    EXPECT_EQ(request->bundle->allAssetNames(), (std::vector<std::string>{"DialogExit", "Fader"}));
    EXPECT_EQ((*request->bundle->loadAsset("DialogExit"))["name"], "DialogExit");
    EXPECT_FALSE(request->bundle->contains("Missing"));
    EXPECT_NE(fetch(at, 0)->bundle, nullptr);  // the same file by its plain URL
}

TEST_F(Bundles, WhatCannotBeReadFailsCleanly) {
    write("broken/Popup.json", R"({"name": )");
    write("list.json", R"([{"name": "Popup"}])");
    write("scalar.json", R"({"Popup": 3})");
    write("malformed.json", R"({"Popup": {)");
    write("arrays/Popup.json", R"([1, 2])");
    // The rows cover a scheme other than file, a foreign host, a relative path, a missing file, an
    // escape cut short, one with non-hex digits, truncated JSON, and JSON whose top level or
    // entries are not objects.
    const std::string cases[] = {
        "https://example.invalid/bundle",
        "file://otherhost/bundle",
        "file:relative/bundle",
        url("missing"),
        url("bad%2"),
        url("bad%zzname"),
        url("broken"),
        url("list.json"),
        url("scalar.json"),
        url("malformed.json"),
        url("arrays"),
        "",
    };
    for (const std::string& at : cases) {
        auto request = fetch(at, 1);
        EXPECT_TRUE(request->isDone) << at;
        EXPECT_TRUE(request->failed) << at;
        EXPECT_EQ(request->bundle, nullptr) << at;
        EXPECT_FALSE(request->error.empty()) << at;
        // A failure must not be cached, or a later request would get it back even after the file
        // was repaired.
        EXPECT_FALSE(downloader.isCached(at, 1)) << at;
    }
}

TEST_F(Bundles, TheCacheServesTheVersionItHoldsAndAnotherVersionIsReadAgain) {
    write("Popup.json", R"({"name": "First"})");
    auto first = fetch(url(), 1);
    auto again = fetch(url(), 1);
    // Two requests but one read: the second was served from the cache.
    EXPECT_EQ(downloader.readCount(), 1);
    ASSERT_NE(again->bundle, nullptr);
    EXPECT_NE(again->bundle, first->bundle);  // a bundle object per request...
    EXPECT_EQ(again->bundle->loadAsset("Popup"), first->bundle->loadAsset("Popup"));  // ...same contents
    // Unloading affects one request's bundle object, so another holder of the same contents keeps
    // working.
    first->bundle->unload();
    EXPECT_TRUE(again->bundle->isLoaded());

    write("Popup.json", R"({"name": "Second"})");
    EXPECT_EQ((*fetch(url(), 1)->bundle->loadAsset("Popup"))["name"], "First");  // still the cached copy
    // The cache holds one version per URL, so storing version 2 pushes out version 1.
    auto newer = fetch(url(), 2);
    EXPECT_EQ(downloader.readCount(), 2);
    EXPECT_EQ((*newer->bundle->loadAsset("Popup"))["name"], "Second");
    EXPECT_TRUE(downloader.isCached(url(), 2));
    EXPECT_FALSE(downloader.isCached(url(), 1));  // replaced

    fs::remove(folder / "Popup.json");
    write("Popup.json", R"({"name": )");
    EXPECT_TRUE(fetch(url(), 3)->failed);
    EXPECT_TRUE(downloader.isCached(url(), 2));  // a failed read keeps what was there
    downloader.clearCache();
    EXPECT_FALSE(downloader.isCached(url(), 2));
}

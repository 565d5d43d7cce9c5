#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/AssetBundle.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/MyAssetBundleManager.h"

using namespace platform;
namespace fs = std::filesystem;
using Bundle = std::shared_ptr<AssetBundle>;

namespace {
// A bundle folder of one popup template; the manager's entries are process-wide, so each test starts
// and ends without any.
struct BundleLoading : ::testing::Test {
    fs::path folder;
    std::string url;
    World world;
    LogCapture capture;

    void SetUp() override {
        // The process id and the test name together keep test processes running side by side, and
        // tests within one process, out of each other's folders.
        folder =
            fs::temp_directory_path() / ("support-bundles-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        writePopup("Popup");
        url = "file://" + folder.string();
        // The argument true also drops entries in UnremovableCache mode, which UnloadAll(false)
        // would leave behind for the next test.
        MyAssetBundleManager::UnloadAll(true);
    }
    void TearDown() override {
        MyAssetBundleManager::UnloadAll(true);
        fs::remove_all(folder);
    }

    // The title becomes the name of the template's only child, so title() can later tell which
    // state of the file a bundle was read from. The stream is a temporary, closed at the end of
    // the statement, so the file is complete before a download reads it. The title goes into the
    // JSON unescaped and must hold no quote or backslash.
    void writePopup(const std::string& title) {
        std::ofstream(folder / "Popup.json")
            << R"({"name": "Popup", "children": [{"name": ")" << title << R"("}]})";
    }
    void frame() { world.step(0.016f); }
    // Loads and waits; the bundle given to the callback.
    std::optional<Bundle> load(int version, ECacheMode mode = ECacheMode::Cache) {
        // There are two kinds of absence here: an empty optional means that the callback has not
        // run, while a null Bundle inside it means that the callback ran after a failed download.
        std::optional<Bundle> given;
        MyAssetBundleManager::Load(
            url, version, [&](Bundle bundle) { given = bundle; }, mode);
        // A cached bundle has already been given inside Load; a download needs this one frame.
        frame();
        return given;
    }
    std::string title(const Bundle& bundle) const {
        return (*bundle->loadAsset("Popup"))["children"][0]["name"].get<std::string>();
    }
    // Reads the table directly instead of through Get, so that the stored version and mode can be
    // checked as well as a missing entry. The pointer leads into the table, so tests ask again
    // after a load or unload instead of keeping it.
    const MyAssetBundle* entry() const {
        auto it = MyAssetBundleManager::DictBundle().find(url);
        return it == MyAssetBundleManager::DictBundle().end() ? nullptr : &it->second;
    }
};
}  // namespace

TEST_F(BundleLoading, ADownloadedBundleIsKeptUnderItsUrlAndVersion) {
    std::optional<Bundle> given;
    MyAssetBundleManager::Load(url, 2, [&](Bundle bundle) { given = bundle; });
    EXPECT_FALSE(given.has_value());  // it arrives in a later frame
    EXPECT_EQ(MyAssetBundleManager::Get(url, 2), nullptr);
    frame();
    ASSERT_TRUE(given.has_value());
    ASSERT_NE(*given, nullptr);
    // Building objects from the template shows that its content arrived, not just a non-null
    // bundle; the child found by name is the one written by SetUp.
    GameObject* popup = world.instantiateTree(*(*given)->loadAsset("Popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->findChild("Popup"), nullptr);

    EXPECT_EQ(MyAssetBundleManager::Get(url, 2), *given);
    EXPECT_EQ(MyAssetBundleManager::Get(url, 1), *given);  // an older version asked for is served too
    EXPECT_EQ(MyAssetBundleManager::Get(url, 3), nullptr);
    EXPECT_EQ(MyAssetBundleManager::Get(url + "/", 2), nullptr);  // URLs are compared as exact texts
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(entry()->Version, 2);
    EXPECT_EQ(entry()->CacheMode, ECacheMode::Cache);
    EXPECT_TRUE(capture.entries().empty());
}

TEST_F(BundleLoading, AHigherCachedVersionAnswersAtOnceAndALowerOneIsDownloadedAgain) {
    Bundle three = *load(3);
    // The file changes after version 3 was read, so the title shows whether a later load went back
    // to the disk.
    writePopup("Changed");

    std::optional<Bundle> atOnce;
    MyAssetBundleManager::Load(
        url, 2, [&](Bundle bundle) { atOnce = bundle; }, ECacheMode::UnremovableCache);
    ASSERT_TRUE(atOnce.has_value());  // inside the call
    EXPECT_EQ(*atOnce, three);
    EXPECT_EQ(entry()->CacheMode, ECacheMode::UnremovableCache);  // the new mode is taken
    EXPECT_EQ(entry()->Version, 3);
    // The count is still one: with 3 stored, the request for 2 was met from the table.
    EXPECT_EQ(AssetBundleDownloader::of(world).readCount(), 1);

    std::optional<Bundle> newer;
    // 4 is above the stored 3, so this request must download, and its callback has to wait for a
    // frame.
    MyAssetBundleManager::Load(url, 4, [&](Bundle bundle) { newer = bundle; });
    EXPECT_FALSE(newer.has_value());
    frame();
    ASSERT_TRUE(newer.has_value());
    ASSERT_NE(*newer, nullptr);
    EXPECT_NE(*newer, three);
    EXPECT_EQ(title(*newer), "Changed");
    EXPECT_EQ(AssetBundleDownloader::of(world).readCount(), 2);
    EXPECT_EQ(entry()->Version, 4);  // replaced, with the mode of this load
    EXPECT_EQ(entry()->CacheMode, ECacheMode::Cache);
    EXPECT_EQ(MyAssetBundleManager::Get(url, 4), *newer);
    EXPECT_TRUE(three->isLoaded());  // replacing does not release the old one
}

TEST_F(BundleLoading, AFailedDownloadIsLoggedCallsBackWithNoneAndKeepsTheOldEntry) {
    Bundle one = *load(1);
    // With the folder gone the URL leads nowhere. Asking for 7 while 1 is stored forces a
    // download, which then fails.
    fs::remove_all(folder);
    const std::string missing = url;
    std::optional<Bundle> given = load(7);
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(*given, nullptr);
    EXPECT_EQ(capture.lines(LogLevel::Error),
              std::vector<std::string>{
                  "[MyAssetBundleManager] _DoLoadAssetBundle(): Could not load asset bundle url=\"" +
                  missing + "\" - version=\"7\""});
    EXPECT_EQ(entry()->Version, 1);
    EXPECT_EQ(MyAssetBundleManager::Get(url, 1), one);

    // Drops the first error so that the next comparison sees the second one alone.
    capture.clear();
    MyAssetBundleManager::Load("https://example.invalid/menu", -3);  // no callback: only the log
    frame();
    EXPECT_EQ(
        capture.lines(LogLevel::Error),
        std::vector<std::string>{"[MyAssetBundleManager] _DoLoadAssetBundle(): Could not load asset bundle "
                                 "url=\"https://example.invalid/menu\" - version=\"-3\""});
    // The failed URL gained no entry; the one counted is version 1 under url.
    EXPECT_EQ(MyAssetBundleManager::DictBundle().size(), 1u);
}

TEST_F(BundleLoading, CacheModeNoneHandsTheBundleOverWithoutKeepingIt) {
    std::optional<Bundle> given = load(1, ECacheMode::None);
    ASSERT_TRUE(given.has_value());
    ASSERT_NE(*given, nullptr);
    EXPECT_TRUE((*given)->isLoaded());  // the caller's now
    EXPECT_EQ(entry(), nullptr);

    MyAssetBundleManager::Load(url, 1, {}, ECacheMode::None);  // nobody to hand it to: released
    frame();
    EXPECT_EQ(entry(), nullptr);

    MyAssetBundleManager::Load(url, 1);  // kept for later: no callback needed
    frame();
    Bundle kept = MyAssetBundleManager::Get(url, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isLoaded());
    std::optional<Bundle> again;
    MyAssetBundleManager::Load(
        url, 1, [&](Bundle bundle) { again = bundle; }, ECacheMode::None);
    // Comparing the optional with a Bundle holds only if the callback has already run and was
    // given the same pointer.
    EXPECT_EQ(again, kept);  // cached: served at once, and the entry now says None
    EXPECT_EQ(entry()->CacheMode, ECacheMode::None);
}

TEST_F(BundleLoading, UnloadReleasesAndUnloadAllOnlyForgets) {
    Bundle framework = *load(1, ECacheMode::UnremovableCache);
    const std::string frameworkUrl = url;
    // A second URL, naming the file itself, gives a second entry beside the folder's. In this form
    // the JSON maps asset names to templates, whereas a file in a bundle folder is one template.
    url = "file://" + (folder / "Popup.json").string();
    std::ofstream(folder / "Popup.json") << R"({"Popup": {"name": "Popup", "children": [{"name": "x"}]}})";
    Bundle screens = *load(1, ECacheMode::Cache);
    ASSERT_NE(screens, nullptr);
    // Held until the last check, across the unloading of both entries.
    auto taken = screens->loadAsset("Popup");

    MyAssetBundleManager::UnloadAll(false);
    EXPECT_EQ(MyAssetBundleManager::Get(url, 1), nullptr);
    EXPECT_EQ(MyAssetBundleManager::Get(frameworkUrl, 1), framework);  // survives
    EXPECT_TRUE(screens->isLoaded());                                  // forgotten, not released

    MyAssetBundleManager::Unload(frameworkUrl);
    EXPECT_EQ(MyAssetBundleManager::Get(frameworkUrl, 1), nullptr);
    EXPECT_FALSE(framework->isLoaded());
    MyAssetBundleManager::Unload(frameworkUrl);  // nothing left to unload

    url = frameworkUrl;
    fs::remove(folder / "Popup.json");
    writePopup("Again");
    // Unload removed the entry for this URL, so version 1 is downloaded afresh instead of being
    // answered with the released bundle.
    Bundle reloaded = *load(1, ECacheMode::UnremovableCache);
    // With true even the UnremovableCache entry goes, yet the bundle stays loaded: only Unload
    // releases.
    MyAssetBundleManager::UnloadAll(true);
    EXPECT_TRUE(MyAssetBundleManager::DictBundle().empty());
    EXPECT_TRUE(reloaded->isLoaded());
    EXPECT_EQ((*taken)["name"], "Popup");  // templates taken earlier stay alive
}

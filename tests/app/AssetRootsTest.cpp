// Where the program reads its data from, for each way it can be laid out on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AssetRoots.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

namespace {
// Lays out one scratch tree holding every layout under test side by side, so a case only has to
// pick an executable inside it. The declaration order matters: build is initialised from top.
struct AssetRoots : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path top = fs::temp_directory_path() / ("app_asset_roots_" + std::to_string(::getpid()));
    BuildTree build{top / "build", {top / "source" / "assets", top / "build" / "generated-assets"}};

    // The parent folders are made first because an ofstream does not create them. The content is a
    // placeholder; what counts is that the file exists.
    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    void SetUp() override {
        // A folder left by an earlier run with the same process id would make create_symlink throw
        // on the existing link.
        fs::remove_all(top);
        touch(top / "build" / "app" / "ginrummy");
        touch(top / "source" / "assets" / "Prefabs" / "Table.json");
        touch(top / "build" / "generated-assets" / "Sprites" / "Felt.png");
        touch(top / "mine" / "Prefabs" / "Table.json");  // the player's own data, without the felt
        touch(top / "installed" / "bin" / "ginrummy");
        // The data folder stays empty here and in the copied and both layouts: its presence alone
        // must be enough to select it.
        fs::create_directories(top / "installed" / "share" / "ginrummy");
        touch(top / "copied" / "ginrummy");
        fs::create_directories(top / "copied" / "assets");
        touch(top / "both" / "bin" / "ginrummy");
        fs::create_directories(top / "both" / "bin" / "assets");
        fs::create_directories(top / "both" / "share" / "ginrummy");
        // This program has no data folder near it, so it shows what happens when nothing is found.
        touch(top / "lone" / "ginrummy");
        fs::create_directories(top / "linked");
        // Two kinds of link are covered: one to the program file itself, and one to the whole
        // build folder, where the program is reached through a linked parent.
        fs::create_symlink(top / "build" / "app" / "ginrummy", top / "linked" / "ginrummy");
        fs::create_symlink(top / "build", top / "buildLink");
    }
    void TearDown() override { fs::remove_all(top); }

    // Takes the executable relative to the scratch tree, while the assets folders are handed on as
    // they are and have to be full paths already.
    std::vector<fs::path> roots(const fs::path& executable, std::vector<fs::path> assets = {}) {
        CommandLine options;
        options.assetsDirs = std::move(assets);
        return assetRoots(top / executable, options, build);
    }
};
}  // namespace

TEST_F(AssetRoots, EachLayoutReadsItsOwnDataOnly) {
    struct Case {
        fs::path executable;
        std::vector<fs::path> assets;
        std::vector<fs::path> roots;
        const char* why;
    };
    // The expected roots are compared as ordered lists, so the same folders in another order fail.
    // An empty list means the program finds no data, as for the lone copy without --assets.
    const Case cases[] = {
        {"build/app/ginrummy", {}, build.assets, "run from its build tree: the sources' data, then the art"},
        {"build/app/ginrummy", {top / "mine"}, {top / "mine"}, "--assets replaces the build tree"},
        {"build/app/ginrummy",
         {top / "mine", top / "build" / "generated-assets"},
         {top / "mine", top / "build" / "generated-assets"},
         "several --assets folders are read in the order given"},
        {"lone/ginrummy", {top / "mine"}, {top / "mine"}, "--assets works wherever the program is"},
        {"installed/bin/ginrummy", {}, {top / "installed" / "share" / "ginrummy"}, "the installed layout"},
        {"copied/ginrummy", {}, {top / "copied" / "assets"}, "a data folder beside the program"},
        {"both/bin/ginrummy", {}, {top / "both" / "share" / "ginrummy"}, "the installed data comes first"},
        {"lone/ginrummy", {}, {}, "a program copied out of its build tree does not read that tree"},
        {"linked/ginrummy", {}, build.assets, "a link to a program in its build tree: its real file counts"},
        {"buildLink/app/ginrummy", {}, build.assets, "the build tree reached through a linked folder"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roots(c.executable, c.assets), c.roots) << c.why;
}

TEST_F(AssetRoots, APictureMissingFromTheAssetsFolderIsNotTakenFromTheBuildTree) {
    auto lookup = [](const std::vector<fs::path>& found) {
        // The first root goes in through the constructor and the others follow in order. The list
        // must not be empty, since front() is taken unconditionally.
        platform::Resources resources(found.front());
        for (size_t i = 1; i < found.size(); ++i)
            resources.addRoot(found[i]);
        return resources.findFile("Sprites/Felt", platform::Resources::imageExtensions());
    };
    EXPECT_EQ(lookup(roots("build/app/ginrummy")),
              top / "build" / "generated-assets" / "Sprites" / "Felt.png");
    // The player's folder holds Table.json but no felt, and the build tree does have one. An empty
    // path proves that --assets replaces the build's roots instead of being searched before them.
    EXPECT_EQ(lookup(roots("build/app/ginrummy", {top / "mine"})), fs::path());
}

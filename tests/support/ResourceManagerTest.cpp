/*
 * Exercises MyResourceManager's synchronous loaders, atlas look-ups and unload calls against the
 * files that the fixture's world serves. The recurring step is to load something, hide its file in
 * world.resources() and load again: an asset that still comes back was answered by a cache, while
 * null shows that the file was looked for anew. A table of callables lets the same checks run over
 * four asset kinds. Failed loads are checked through the captured error log, which builds up and
 * so is cleared between rounds. A cache has to be filled before its file is hidden, and a hidden
 * path needs clearOverrides() before it can load again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ResourceFixture.h"

using namespace platform;
using RM = MyResourceManager;

namespace {
// One asset kind, seen through its synchronous forms; a loaded asset is compared by address.
struct SyncKind {
    // Doubles as the loader name inside the expected error text and as the key by which a test
    // picks a row, so it has to match the name that the loader logs.
    const char* method;
    std::string path;
    // The smart pointer returned by the loader is dropped before the caller sees the address.
    // Without a cache entry nothing may keep the asset alive, so the address is good for comparing
    // and null checks, not for dereferencing.
    std::function<const void*(const std::string&, bool)> load;
    std::function<std::vector<bool>(const std::vector<std::string>&)> loadList;  // which entries loaded
};

// Reduces lists of different pointer types to one comparable shape. Length and order are kept, so
// an asset, a null and an asset become {true, false, true}.
template <class Ptr>
std::vector<bool> present(const std::vector<Ptr>& assets) {
    std::vector<bool> flags;
    for (const Ptr& asset : assets)
        flags.push_back(asset != nullptr);
    return flags;
}

const std::vector<SyncKind>& syncKinds() {
    // Built on the first call and shared by later ones, so begin() and end() taken from two
    // separate calls belong to the same vector.
    static const std::vector<SyncKind> kinds = {
        {"LoadPrefab", ResourceLoading::kPanel,
         [](const std::string& path, bool cache) -> const void* { return RM::LoadPrefab(path, cache).get(); },
         [](const std::vector<std::string>& paths) { return present(RM::LoadPrefabs(paths)); }},
        {"LoadMaterial", RM::kMaterialDarkening,
         [](const std::string& path, bool cache) -> const void* {
             return RM::LoadMaterial(path, cache).get();
         },
         [](const std::vector<std::string>& paths) { return present(RM::LoadMaterials(paths)); }},
        {"LoadTexture", ResourceLoading::kTwo,
         [](const std::string& path, bool cache) -> const void* {
             return RM::LoadTexture(path, cache).get();
         },
         [](const std::vector<std::string>& paths) { return present(RM::LoadTextures(paths)); }},
        {"LoadSprite", ResourceLoading::kAce,
         [](const std::string& path, bool cache) -> const void* { return RM::LoadSprite(path, cache).get(); },
         [](const std::vector<std::string>& paths) { return present(RM::LoadSprites(paths)); }},
    };
    return kinds;
}
}  // namespace

TEST_F(ResourceLoading, ACachedPathIsReadOnceAndWithoutCachingItIsReadAgain) {
    for (const SyncKind& kind : syncKinds()) {
        SCOPED_TRACE(kind.method);
        const void* first = kind.load(kind.path, true);
        ASSERT_NE(first, nullptr);
        // Once the engine has forgotten the file and can no longer find it, only the cache can answer.
        world.resources().hide(kind.path);
        // The address has to match: the object from the first load is handed out again, not an
        // equal copy.
        EXPECT_EQ(kind.load(kind.path, true), first);
        EXPECT_TRUE(errors().empty());
        // The uncached half starts with a load that must succeed, so the file has to be visible
        // again.
        world.resources().clearOverrides();

        // Drops the entry made above, which could otherwise answer the uncached load.
        RM::UnloadAll();
        ASSERT_NE(kind.load(kind.path, false), nullptr);
        world.resources().hide(kind.path);
        EXPECT_EQ(kind.load(kind.path, false), nullptr);  // read again: and now it is gone
        EXPECT_EQ(kind.load(kind.path, true), nullptr);   // the uncached load left no entry behind
        // Both failing loads are logged, whether or not caching was asked for, hence the same text
        // twice.
        EXPECT_EQ(errors(), (std::vector<std::string>{missing(kind.method, kind.path),
                                                      missing(kind.method, kind.path)}));
        // The kinds share one world and one log, so both are reset before the next round.
        world.resources().clearOverrides();
        capture.clear();
    }
}

// A path that holds the wrong kind of asset gives the same null and the same message as a path
// that holds nothing, so a caller cannot tell the two apart.
TEST_F(ResourceLoading, APathHoldingAnotherKindIsNotFound) {
    struct Case {
        const char* method;
        std::string path;
    };
    const Case cases[] = {
        {"LoadPrefab", kAce},                    // a picture
        {"LoadPrefab", "Json/Numbers"},          // JSON, but not a template
        {"LoadPrefab", "Prefabs/UI/Missing"},    // nothing at all
        {"LoadMaterial", kPanel},                // a template has no effect
        {"LoadMaterial", kAce},                  //
        {"LoadTexture", kPanel},                 //
        {"LoadTexture", "Sprites/Cards"},        // a folder
        {"LoadSprite", RM::kMaterialDarkening},  //
        {"LoadSprite", kNine},                   //
    };
    for (const Case& c : cases) {
        // Each method in the table has a row in syncKinds(), which is what makes dereferencing the
        // result valid; a new case needs one too. The names are compared as strings because == on
        // two const char* would compare addresses.
        const SyncKind& kind = *std::find_if(
            syncKinds().begin(), syncKinds().end(),
            [&](const SyncKind& candidate) { return std::string(candidate.method) == c.method; });
        EXPECT_EQ(kind.load(c.path, true), nullptr) << c.method << " " << c.path;
        EXPECT_EQ(errors(), std::vector<std::string>{missing(c.method, c.path)}) << c.path;
        capture.clear();
    }
}

TEST_F(ResourceLoading, ListsKeepOneEntryPerPathWithNoneForAHole) {
    for (const SyncKind& kind : syncKinds()) {
        SCOPED_TRACE(kind.method);
        const std::string hole = "Nowhere/Missing";
        // The hole keeps its place instead of moving the last entry forward, so results can be
        // paired with paths by index. The repeated path is not merged: three paths give three
        // entries.
        EXPECT_EQ(kind.loadList({kind.path, hole, kind.path}), (std::vector<bool>{true, false, true}));
        EXPECT_EQ(errors(), std::vector<std::string>{missing(kind.method, hole)});
        EXPECT_TRUE(kind.loadList({}).empty());
        capture.clear();
    }
    // The flags above show only presence; here names and sizes prove that each sprite sits at the
    // index of its own path.
    auto sprites = RM::LoadSprites({kAce, kNine, kTwo});
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name, "img_ace_HEARTS");
    EXPECT_EQ(sprites[1], nullptr);
    EXPECT_EQ(sprites[2]->size(), Vec2(8, 6));
}

TEST_F(ResourceLoading, FailuresAreNotCachedSoALaterCallTriesAgain) {
    const std::string path = "Prefabs/UI/Later";
    EXPECT_EQ(RM::LoadPrefab(path), nullptr);
    // The file appears only after the first miss. Had that null been cached, the second call would
    // return it without ever seeing the override.
    world.resources().setOverride(path, R"({"name": "Later"})");
    auto prefab = RM::LoadPrefab(path);
    ASSERT_NE(prefab, nullptr);
    GameObject* made = world.instantiateTree(*prefab);  // a template is what the scene clones
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Later");
    // The one error belongs to the first call; the successful retry added none.
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(ResourceLoading, TheFourEffectMaterialsComeFromTheGamesAssetsOnce) {
    struct Case {
        std::function<RM::MaterialPtr()> get;
        const char* path;
        DrawEffect effect;
    };
    const Case cases[] = {
        {RM::GetMaterialAlphaMask, "Materials/MyAlphaMask", DrawEffect::AlphaMask},
        {RM::GetMaterialDarkening, "Materials/MyDarkening", DrawEffect::Darken},
        {RM::GetMaterialGrayscale, "Materials/MyGrayscale", DrawEffect::Grayscale},
        {RM::GetMaterialBlur, "Materials/MyBlur", DrawEffect::Blur},
    };
    for (const Case& c : cases) {
        auto material = c.get();
        ASSERT_NE(material, nullptr) << c.path;
        // Each getter takes no argument, so the path and effect it is bound to can only be checked
        // on the material it returns.
        EXPECT_EQ(material->path, c.path);
        EXPECT_EQ(material->effect, c.effect) << c.path;
        EXPECT_EQ(RM::LoadMaterial(c.path), material);  // the getter filled the material cache
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(ResourceLoading, AtlasesMapSpriteNamesToTheSpritesUnderAPath) {
    auto two = RM::LoadSpriteFromAtlas("Sprites/Cards", "img_two_HEARTS");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->size(), Vec2(8, 6));
    world.resources().hide(kAce);  // the atlas was cached whole: the ace needs no file now
    EXPECT_NE(RM::LoadSpriteFromAtlas("Sprites/Cards", "img_ace_HEARTS"), nullptr);
    EXPECT_NE(RM::LoadSpriteFromAtlas("Sprites/Cards", "img_ace_HEARTS", false), nullptr);  // cached

    // The atlas is found and only the name is unknown, so the sprite alone is reported.
    EXPECT_EQ(RM::LoadSpriteFromAtlas("Sprites/Cards", "img_king_HEARTS"), nullptr);
    EXPECT_EQ(errors(),
              std::vector<std::string>{
                  "[MyResourceManager] LoadSpriteFromAtlas(): Could not find sprite \"img_king_HEARTS\"."});
    capture.clear();

    // A single picture is an atlas of one.
    EXPECT_NE(RM::LoadSpriteFromAtlas("Sprites/Avatar/img_avatar_1", "img_avatar_1"), nullptr);
    EXPECT_TRUE(errors().empty());

    // The ace's file is still hidden, so once the cached atlas is dropped nothing can supply that
    // name.
    RM::UnloadAtlas("Sprites/Cards");
    EXPECT_EQ(RM::LoadSpriteFromAtlas("Sprites/Cards", "img_ace_HEARTS", false), nullptr);  // read again
    // This atlas was cached further up. It still answers with its file hidden, so unloading
    // Sprites/Cards left it alone; only UnloadAllAtlases() removes it.
    world.resources().hide("Sprites/Avatar/img_avatar_1");
    EXPECT_NE(RM::LoadSpriteFromAtlas("Sprites/Avatar/img_avatar_1", "img_avatar_1", false), nullptr);
    RM::UnloadAllAtlases();
    EXPECT_EQ(RM::LoadSpriteFromAtlas("Sprites/Avatar/img_avatar_1", "img_avatar_1", false), nullptr);
}

TEST_F(ResourceLoading, AtlasMessagesForMissingAtlasesAndSprites) {
    struct Case {
        std::string atlas, sprite;
        // Decides who reports a missing atlas. With true, LoadAtlas() logs the file and the
        // look-up then logs the sprite, two messages in all; with false, the look-up logs a single
        // message naming the atlas.
        bool isCache;
        std::vector<std::string> messages;
    };
    const std::string prefix = "[MyResourceManager] ";
    const Case cases[] = {
        {"Sprites/Nothing",
         "img_ace_HEARTS",
         true,
         {prefix + "LoadAtlas(): Could not find file \"Sprites/Nothing\".",
          prefix + "LoadSpriteFromAtlas(): Could not find sprite \"img_ace_HEARTS\"."}},
        {"Sprites/Nothing",
         "img_ace_HEARTS",
         false,
         {prefix + "LoadSpriteFromAtlas(): Could not find atlas \"Sprites/Nothing\"."}},
        {"Sprites/Cards",
         "img_king_HEARTS",
         false,
         {prefix + "LoadSpriteFromAtlas(): Could not find sprite \"img_king_HEARTS\"."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RM::LoadSpriteFromAtlas(c.atlas, c.sprite, c.isCache), nullptr);
        EXPECT_EQ(errors(), c.messages) << c.atlas << " " << c.isCache;
        capture.clear();
    }
    // The uncached look-up kept nothing, and the failed atlas was not cached either.
    RM::LoadAtlas("Sprites/Nothing");
    EXPECT_EQ(errors(),
              std::vector<std::string>{prefix + "LoadAtlas(): Could not find file \"Sprites/Nothing\"."});
    // The last case read Sprites/Cards while the ace was still visible, so an atlas kept from then
    // would answer here.
    world.resources().hide(kAce);
    EXPECT_EQ(RM::LoadSpriteFromAtlas("Sprites/Cards", "img_ace_HEARTS", false), nullptr);
}

TEST_F(ResourceLoading, EachUnloadForgetsItsOwnCacheOnly) {
    struct Case {
        const char* name;
        std::function<void()> unload;
        bool prefab, material, texture, sprite, atlas;  // still answered from the cache afterwards
    };
    const Case cases[] = {
        {"UnloadAll", RM::UnloadAll, false, false, false, false, false},
        {"UnloadPrefabs", RM::UnloadPrefabs, false, true, true, true, true},
        {"UnloadMaterials", RM::UnloadMaterials, true, false, true, true, true},
        {"UnloadTextures", RM::UnloadTextures, true, true, false, true, true},  // sprites stay
        {"UnloadAllAtlases", RM::UnloadAllAtlases, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round left files hidden and some caches filled; each round has to start
        // with empty caches and visible files.
        RM::UnloadAll();
        world.resources().clearOverrides();
        ASSERT_NE(RM::LoadPrefab(kPanel), nullptr);
        ASSERT_NE(RM::LoadMaterial(RM::kMaterialBlur), nullptr);
        ASSERT_NE(RM::LoadTexture(kTwo), nullptr);
        ASSERT_NE(RM::LoadSprite(kAce), nullptr);
        ASSERT_NE(RM::LoadSpriteFromAtlas("Sprites/Cards", "img_two_HEARTS"), nullptr);
        c.unload();
        // Four hidden paths cover five caches, because kTwo is both the texture's file and the
        // source of img_two_HEARTS in the atlas.
        for (const char* path : {kPanel, RM::kMaterialBlur, kTwo, kAce})
            world.resources().hide(path);
        // Probing an emptied cache is expected to log errors. This capture lasts for the rest of
        // the round, and its lines are not checked.
        LogCapture quiet;
        EXPECT_EQ(RM::LoadPrefab(kPanel) != nullptr, c.prefab);
        EXPECT_EQ(RM::LoadMaterial(RM::kMaterialBlur) != nullptr, c.material);
        EXPECT_EQ(RM::LoadTexture(kTwo) != nullptr, c.texture);
        EXPECT_EQ(RM::LoadSprite(kAce) != nullptr, c.sprite);
        // An atlas that is still cached answers even with caching turned off, as the atlas test
        // above relies on.
        EXPECT_EQ(RM::LoadSpriteFromAtlas("Sprites/Cards", "img_two_HEARTS", false) != nullptr, c.atlas);
    }
}

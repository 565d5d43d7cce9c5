/*
 * Checks asynchronous loading of prefabs, materials, textures and sprites by running the same
 * steps over a table of kinds. Each load hands its result to a callback that records the asset
 * addresses in an Answer, which stays empty until the callback runs; frame() moves the loads
 * forward. Hiding a path from the engine then shows whether a later answer came from the manager's
 * cache. The fixture empties the caches around each test, and the last test runs without any
 * World.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ResourceFixture.h"
#include "platform/AsyncLoader.h"
#include "support/MyCoroutiner.h"

using namespace platform;
using RM = MyResourceManager;

namespace {
// What a callback was given: nothing yet, or the addresses of the assets (nullptr for none).
using Answer = std::optional<std::vector<const void*>>;

// One asset kind, seen through its asynchronous forms.
struct AsyncKind {
    const char* name;  // "Prefab": the messages say "_DoLoadAsyncPrefab" and "_DoLoadAsyncPrefabs"
    // Both paths must name existing, different assets of this kind, because the list test expects
    // two distinct addresses.
    std::string path;
    std::string otherPath;
    // The last argument says whether to cache. The Answer is written when the callback runs, so it
    // must live until the load has finished or been stopped.
    std::function<void(const std::string&, Answer&, bool)> loadOne;
    std::function<void(const std::vector<std::string>&, Answer&, bool)> loadList;
};

// Ptr appears in no parameter, so callers have to name it. A failed load is recorded as a list
// holding one nullptr, which differs from an Answer that was never written.
template <class Ptr>
std::function<void(Ptr)> into(Answer& answer) {
    return [&answer](Ptr asset) { answer = std::vector<const void*>{asset.get()}; };
}

template <class Ptr>
std::function<void(std::vector<Ptr>)> intoList(Answer& answer) {
    return [&answer](std::vector<Ptr> assets) {
        // Creates the list before filling it, so a callback given no assets leaves an empty list
        // and not an unset Answer.
        answer.emplace();
        for (const Ptr& asset : assets)
            answer->push_back(asset.get());
    };
}

// Built once, on the first call. Texture and Sprite share the same two pictures in opposite order,
// so one kind answering from the other's cache would show up as a load that finishes too early.
const std::vector<AsyncKind>& asyncKinds() {
    static const std::vector<AsyncKind> kinds = {
        {"Prefab", ResourceLoading::kPanel, "Prefabs/UI/Card",
         [](const std::string& path, Answer& answer, bool cache) {
             RM::LoadAsyncPrefab(path, into<RM::PrefabPtr>(answer), cache);
         },
         [](const std::vector<std::string>& paths, Answer& answer, bool cache) {
             RM::LoadAsyncPrefabs(paths, intoList<RM::PrefabPtr>(answer), cache);
         }},
        {"Material", RM::kMaterialGrayscale, RM::kMaterialBlur,
         [](const std::string& path, Answer& answer, bool cache) {
             RM::LoadAsyncMaterial(path, into<RM::MaterialPtr>(answer), cache);
         },
         [](const std::vector<std::string>& paths, Answer& answer, bool cache) {
             RM::LoadAsyncMaterials(paths, intoList<RM::MaterialPtr>(answer), cache);
         }},
        {"Texture", ResourceLoading::kTwo, ResourceLoading::kAce,
         [](const std::string& path, Answer& answer, bool cache) {
             RM::LoadAsyncTexture(path, into<RM::TexturePtr>(answer), cache);
         },
         [](const std::vector<std::string>& paths, Answer& answer, bool cache) {
             RM::LoadAsyncTextures(paths, intoList<RM::TexturePtr>(answer), cache);
         }},
        {"Sprite", ResourceLoading::kAce, ResourceLoading::kTwo,
         [](const std::string& path, Answer& answer, bool cache) {
             RM::LoadAsyncSprite(path, into<RM::SpritePtr>(answer), cache);
         },
         [](const std::vector<std::string>& paths, Answer& answer, bool cache) {
             RM::LoadAsyncSprites(paths, intoList<RM::SpritePtr>(answer), cache);
         }},
    };
    return kinds;
}
}  // namespace

TEST_F(ResourceLoading, AsyncLoadsCallBackNextFrameAndThenFromTheCacheAtOnce) {
    for (const AsyncKind& kind : asyncKinds()) {
        SCOPED_TRACE(kind.name);
        Answer first;
        kind.loadOne(kind.path, first, true);
        EXPECT_FALSE(first.has_value());  // the engine delivers in a later frame
        frame();
        ASSERT_TRUE(first.has_value());
        ASSERT_NE(first->front(), nullptr);

        world.resources().hide(kind.path);  // only the cache can answer now
        Answer second;
        kind.loadOne(kind.path, second, true);
        ASSERT_TRUE(second.has_value());  // inside the call
        // The same address as before: the cache returned the loaded asset itself.
        EXPECT_EQ(second, first);
        EXPECT_TRUE(errors().empty());
        // Undoes the hiding so that it does not carry over to the kinds that follow.
        world.resources().clearOverrides();
    }
}

TEST_F(ResourceLoading, AnAsyncLoadThatFindsNothingCallsBackWithNone) {
    for (const AsyncKind& kind : asyncKinds()) {
        SCOPED_TRACE(kind.name);
        Answer answer;
        kind.loadOne(kNine, answer, true);
        frame();
        EXPECT_EQ(answer, Answer(std::vector<const void*>{nullptr}));
        EXPECT_EQ(errors(),
                  std::vector<std::string>{missing(std::string("_DoLoadAsync") + kind.name, kNine)});
        // Emptied so that the next kind is compared with its own error only.
        capture.clear();
    }
    // Kinds are kept apart here too: a template is not a sprite.
    Answer sprite;
    RM::LoadAsyncSprite(kPanel, into<RM::SpritePtr>(sprite));
    Answer notTemplate;
    RM::LoadAsyncPrefab("Json/Numbers", into<RM::PrefabPtr>(notTemplate));
    // One frame is enough for both, since separate calls do not wait for each other as the paths
    // of one list do.
    frame();
    EXPECT_EQ(sprite, Answer(std::vector<const void*>{nullptr}));
    EXPECT_EQ(notTemplate, Answer(std::vector<const void*>{nullptr}));
    EXPECT_EQ(errors(), (std::vector<std::string>{missing("_DoLoadAsyncSprite", kPanel),
                                                  missing("_DoLoadAsyncPrefab", "Json/Numbers")}));
}

TEST_F(ResourceLoading, AnUncachedAsyncLoadLeavesNoEntryAndWaitsForTheEngine) {
    // With three frames to a load, two must leave the answer unset and the third must deliver it.
    AsyncLoader::of(world).setFramesPerLoad(3);  // slower storage
    Answer answer;
    RM::LoadAsyncSprite(kAce, into<RM::SpritePtr>(answer), false);
    frame();
    frame();
    EXPECT_FALSE(answer.has_value());
    frame();
    ASSERT_TRUE(answer.has_value());
    // Back to one frame for each load, which the single frame() calls below count on.
    AsyncLoader::of(world).setFramesPerLoad(1);

    Answer again;
    RM::LoadAsyncSprite(kAce, into<RM::SpritePtr>(again));
    // A cached entry would have answered inside the call, so the wait shows that the first load
    // kept none.
    EXPECT_FALSE(again.has_value());  // loaded again, in a later frame
    frame();
    EXPECT_EQ(again, answer);
    world.resources().hide(kAce);
    EXPECT_EQ(RM::LoadSprite(kAce).get(), answer->front());  // the cached load kept it

    Answer list;
    RM::LoadAsyncTextures({kTwo}, intoList<RM::TexturePtr>(list), false);
    frame();
    ASSERT_TRUE(list.has_value());
    world.resources().hide(kTwo);
    // With the picture hidden only the cache could supply it, so a null result shows that the list
    // form honours the flag too.
    EXPECT_EQ(RM::LoadTexture(kTwo), nullptr);  // nothing was kept
}

TEST_F(ResourceLoading, AsyncLoadsRunOnTheSequenceRunner) {
    Answer answer;
    RM::LoadAsyncSprite(kAce, into<RM::SpritePtr>(answer));
    RM::LoadAsyncSprite(kTwo);  // no callback: it still loads and caches
    EXPECT_NE(world.findRoot(MyCoroutiner::kHostName), nullptr);
    // Stops both loads before any frame has passed, so neither calls back nor caches.
    MyCoroutiner::StopAll();
    frame();
    frame();
    EXPECT_FALSE(answer.has_value());  // stopped with the runner's other sequences
    world.resources().hide(kTwo);
    // The picture is hidden and the stopped load stored nothing, so there is nowhere to get it
    // from.
    EXPECT_EQ(RM::LoadSprite(kTwo), nullptr);

    world.resources().clearOverrides();
    // Started after StopAll, so this also shows that the runner still accepts new sequences.
    RM::LoadAsyncSprite(kTwo);
    frame();
    world.resources().hide(kTwo);
    EXPECT_NE(RM::LoadSprite(kTwo), nullptr);
}

TEST_F(ResourceLoading, AsyncListsLoadOneAfterAnotherAndLeaveOutWhatIsMissing) {
    for (const AsyncKind& kind : asyncKinds()) {
        SCOPED_TRACE(kind.name);
        Answer answer;
        // The missing path in the middle uses up a frame like the others, so the third asset
        // arrives in frame 3. For sprites this also needs the textures cached from the same
        // pictures not to count.
        kind.loadList({kind.path, kNine, kind.otherPath}, answer, true);
        frame();
        frame();
        EXPECT_FALSE(answer.has_value());  // one load per frame: the third is still on its way
        frame();
        ASSERT_TRUE(answer.has_value());
        ASSERT_EQ(answer->size(), 2u);  // shorter than the path list
        EXPECT_NE((*answer)[0], nullptr);
        EXPECT_NE((*answer)[1], nullptr);
        EXPECT_NE((*answer)[0], (*answer)[1]);
        // The list form reports under its own plural name, and only for the path it could not
        // find.
        EXPECT_EQ(errors(),
                  std::vector<std::string>{missing(std::string("_DoLoadAsync") + kind.name + "s", kNine)});

        // Both are cached now, so the list is answered inside the call, in the order asked.
        Answer cached;
        // Asked in reverse, so returning the assets in the order they were cached would fail the
        // comparison.
        kind.loadList({kind.otherPath, kind.path}, cached, true);
        ASSERT_TRUE(cached.has_value());
        EXPECT_EQ(*cached, (std::vector<const void*>{(*answer)[1], (*answer)[0]}));
        Answer empty;
        kind.loadList({}, empty, true);
        // An empty list calls back inside the call with an empty list, without waiting for a
        // frame.
        EXPECT_EQ(empty, Answer(std::vector<const void*>{}));
        capture.clear();
    }
}

// A plain TEST, because the fixture would create a World. No World may be alive here, or the loads
// would start normally.
TEST(ResourceLoadingWithoutScene, AsyncFormsCallBackWithNoneAtOnce) {
    ASSERT_EQ(World::current(), nullptr);
    LogCapture capture;
    Answer one;
    RM::LoadAsyncSprite(ResourceLoading::kAce, into<RM::SpritePtr>(one));
    // With nothing to run the load on, the callback is made inside the call: a single load gives
    // one nullptr, a list load gives an empty list.
    EXPECT_EQ(one, Answer(std::vector<const void*>{nullptr}));
    Answer list;
    RM::LoadAsyncPrefabs({ResourceLoading::kPanel}, intoList<RM::PrefabPtr>(list));
    EXPECT_EQ(list, Answer(std::vector<const void*>{}));
    // These errors carry the public method names. The single form quotes its path, the list form
    // gives only the number of paths.
    EXPECT_EQ(capture.lines(LogLevel::Error),
              (std::vector<std::string>{
                  "[MyResourceManager] LoadAsyncSprite(): Could not start loading "
                  "\"Sprites/Cards/img_ace_HEARTS\".",
                  "[MyResourceManager] LoadAsyncPrefabs(): Could not start loading 1 paths."}));
}

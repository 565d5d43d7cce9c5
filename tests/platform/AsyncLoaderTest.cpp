/*
 * Checks when asynchronous loads finish and what they deliver, counted in world frames. A load or
 * a deferred call is queued on the world's loader, and stepping the world completes it once its
 * number of frames has passed. Completion comes before that frame's updates and coroutines, so
 * both can use the result in the same frame. A finished load may still have no asset, so isDone
 * alone does not mean success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AsyncLoader.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace platform;

namespace {
// Notes, in its update, the frame in which the load was first seen done.
struct Watcher : Component {
    std::shared_ptr<AsyncOperation> operation;
    // Zero means not seen yet. That is free to use because the first step already counts as frame
    // 1.
    std::uint64_t seenDoneInFrame = 0;
    void update(float) override {
        // The first test keeps the earliest frame; without it each later update would overwrite
        // the number.
        if (!seenDoneInFrame && operation && operation->isDone) seenDoneInFrame = world().time().frameCount;
    }
};

// Both parameters are references kept in the coroutine's frame, so the world and the notes must
// outlive it.
Routine loadThenNote(World& world, std::vector<std::string>& notes) {
    auto load = AsyncLoader::of(world).loadSprite("Sprites/Avatar/img_avatar_1");
    notes.push_back("asked in " + std::to_string(world.time().frameCount));
    // Suspends here until the load is done, so the two notes show the frame of asking and the
    // frame of resuming.
    co_await waitFor(load);
    notes.push_back("got " + (load->asset ? load->asset->name : std::string("none")) + " in " +
                    std::to_string(world.time().frameCount));
}

struct Loads : ::testing::Test {
    World world{WorldConfig{TEST_ASSETS_DIR}};
    AsyncLoader& loader = AsyncLoader::of(world);
    void frame() { world.step(0.016f); }
};
}  // namespace

TEST_F(Loads, FinishInTheNextFrameBeforeItsUpdatesAndSequences) {
    auto* watcher = world.createObject("watcher")->addComponent<Watcher>();
    frame();  // starts the watcher
    // Asked for after frame 1, so the load finishes in frame 2, the number the watcher must have
    // noted.
    auto load = loader.loadJson("Json/Sample");
    watcher->operation = load;
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(loader.pendingCount(), 1u);
    frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(watcher->seenDoneInFrame, 2u);  // the update of the finishing frame already sees it
    ASSERT_NE(load->asset, nullptr);
    EXPECT_TRUE(load->asset->contains("level"));
    EXPECT_EQ(&AsyncLoader::of(world), &loader);  // one loader per world

    std::vector<std::string> notes;
    // The coroutine runs up to its first wait inside startCoroutine, so it notes frame 2 before
    // the next step and resumes in frame 3. This Watcher merely hosts it, and its empty operation
    // is skipped by the null check in update.
    world.createObject("host")->addComponent<Watcher>()->startCoroutine(loadThenNote(world, notes));
    frame();
    EXPECT_EQ(notes, (std::vector<std::string>{"asked in 2", "got img_avatar_1 in 3"}));
}

TEST_F(Loads, EachKindFindsOnlyItsOwnFilesQuietly) {
    LogCapture capture;
    auto sprite = loader.loadSprite("Sprites/Avatar/img_avatar_1");
    auto texture = loader.loadTexture("Sprites/Avatar/img_avatar_2");
    auto material = loader.loadMaterial("Materials/MyDarkening");
    // The next three ask for an existing path as the wrong kind, and the fourth for a picture that
    // is not there.
    auto jsonOfPicture = loader.loadJson("Sprites/Avatar/img_avatar_1");
    auto spriteOfJson = loader.loadSprite("Json/Sample");
    auto materialOfPicture = loader.loadMaterial("Sprites/Avatar/img_avatar_1");
    auto missing = loader.loadTexture("Sprites/Avatar/img_avatar_9");
    frame();
    ASSERT_NE(sprite->asset, nullptr);
    EXPECT_EQ(sprite->asset->size(), Vec2(4, 6));
    ASSERT_NE(texture->asset, nullptr);
    EXPECT_EQ(texture->asset->path, "Sprites/Avatar/img_avatar_2");
    ASSERT_NE(material->asset, nullptr);
    EXPECT_EQ(material->asset->effect, DrawEffect::Darken);
    // The casts give the four loads one common type, which the braced list needs. They must finish
    // even with nothing found, or a coroutine waiting on one would never resume.
    for (const auto* empty :
         {static_cast<AsyncOperation*>(jsonOfPicture.get()), static_cast<AsyncOperation*>(spriteOfJson.get()),
          static_cast<AsyncOperation*>(materialOfPicture.get()), static_cast<AsyncOperation*>(missing.get())})
        EXPECT_TRUE(empty->isDone);
    EXPECT_EQ(jsonOfPicture->asset, nullptr);
    EXPECT_EQ(spriteOfJson->asset, nullptr);
    EXPECT_EQ(materialOfPicture->asset, nullptr);
    EXPECT_EQ(missing->asset, nullptr);
    EXPECT_TRUE(capture.entries().empty());  // callers word their own messages
}

TEST_F(Loads, FilesAreReadWhenTheLoadFinishes) {
    auto load = loader.loadSprite("Sprites/Avatar/img_avatar_1");
    // Hiding the file after the request and before the frame makes the load come back empty, which
    // shows that nothing was read at the time of asking.
    world.resources().hide("Sprites/Avatar/img_avatar_1");  // gone before the storage got to it
    frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->asset, nullptr);
}

TEST_F(Loads, SlowerStorageTakesMoreFramesAndKeepsTheOrder) {
    // The frame count is fixed when a load is requested: slow keeps its 3 frames although the
    // setting drops to 1 right after, so it finishes in the third frame and quick in the first.
    loader.setFramesPerLoad(3);
    std::vector<std::string> order;
    auto slow = loader.loadJson("Json/Sample");
    loader.setFramesPerLoad(1);
    auto quick = loader.loadSprite("Sprites/Avatar/img_avatar_1");
    loader.defer([&](World&) {
        order.push_back("first");
        // Work queued from inside a running callback goes to the next frame, so a callback that
        // keeps deferring itself cannot hold up the current one.
        loader.defer([&](World&) { order.push_back("deferred while running"); });
    });
    loader.defer([&](World&) { order.push_back("second"); });
    frame();
    EXPECT_TRUE(quick->isDone);
    EXPECT_FALSE(slow->isDone);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));  // the inner one waits a frame
    frame();
    EXPECT_EQ(order.back(), "deferred while running");
    EXPECT_FALSE(slow->isDone);
    frame();
    EXPECT_TRUE(slow->isDone);
    EXPECT_EQ(loader.pendingCount(), 0u);
    // Zero is raised to 1, so a load cannot finish in the frame it was asked for.
    loader.setFramesPerLoad(0);
    EXPECT_EQ(loader.framesPerLoad(), 1);
}

/*
 * Loads a level from the test assets, in one call and over several frames, and checks which
 * existing objects stay. A load replaces the scene's objects except those marked as survivors,
 * while a failed load leaves the scene alone. The asynchronous form hands back an operation whose
 * flags change as frames are stepped.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace platform;

TEST(Level, LoadingReplacesEverythingButSurvivors) {
    World world(WorldConfig{TEST_ASSETS_DIR});
    GameObject* survivor = world.createObject("MySoundManager");
    survivor->setDontDestroyOnLoad(true);
    // Held by Ref, which reads as empty once the object is gone, where a raw pointer would dangle.
    Ref<GameObject> doomed = world.createObject("OldScreen");

    ASSERT_TRUE(world.loadLevel("TestLevel"));
    EXPECT_EQ(world.activeLevelName(), "TestLevel");
    world.step(0.016f);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(world.findRoot("MySoundManager"), survivor);
    ASSERT_NE(world.findRoot("Canvas"), nullptr);
    EXPECT_NE(world.findRoot("Canvas")->findChild("MenuScene"), nullptr);
    EXPECT_NE(world.findActive("CanvasOnTop"), nullptr);
}

TEST(Level, AsyncLoadFinishesOverFramesWithProgress) {
    World world(WorldConfig{TEST_ASSETS_DIR});
    auto operation = world.loadLevelAsync("TestLevel");
    EXPECT_FALSE(operation->isDone);
    world.step(0.016f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_GT(operation->progress.load(), 0.0f);
    EXPECT_EQ(world.findRoot("Canvas"), nullptr);
    world.step(0.016f);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->failed);
    EXPECT_NE(world.findRoot("Canvas"), nullptr);
}

TEST(Level, AMissingLevelFailsAndKeepsTheScene) {
    World world(WorldConfig{TEST_ASSETS_DIR});
    world.createObject("Keep");
    LogCapture capture;
    EXPECT_FALSE(world.loadLevel("Nowhere"));
    auto operation = world.loadLevelAsync("Nowhere");
    world.step(0.016f);
    EXPECT_TRUE(operation->isDone);
    // isDone only says that the operation has ended; a caller must look at `failed` too.
    EXPECT_TRUE(operation->failed);
    EXPECT_NE(world.findRoot("Keep"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Could not load the level \"Nowhere\""));
}

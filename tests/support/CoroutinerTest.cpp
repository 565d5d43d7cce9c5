/*
 * Checks the coroutine starter: its single host object, keyed sequences that replace one another,
 * and the ways of stopping them. Sequences write to a journal when they start, wake and are
 * destroyed, so the order of its texts is the order of events. Start runs a sequence up to its
 * first wait; later steps come from frames of 0.1 seconds, as long as one wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/World.h"
#include "support/MyCoroutiner.h"

using namespace platform;

namespace {
struct Coroutiner : ::testing::Test {
    // Members are destroyed in reverse order, so the journal must stay declared above the world.
    std::vector<std::string> journal;  // outlives the scene, whose sequences note their end in it
    World world;
    void frame() { world.step(0.1f); }
};

// Notes each step; the frame loop destroys the frame of a stopped sequence, which notes "gone".
struct Note {
    std::vector<std::string>* journal;
    std::string label;
    ~Note() { journal->push_back(label + " gone"); }
};

// The label is a value and is kept in the coroutine's own frame, while the journal is a reference
// and must outlive the sequence. The local note also lives in that frame: its destructor runs
// after "end" when the sequence finishes, or without an "end" when it is destroyed during a wait.
Routine ticker(std::vector<std::string>& journal, std::string label, int steps) {
    Note note{&journal, label};
    for (int i = 0; i < steps; ++i) {
        journal.push_back(label + " " + std::to_string(i));
        co_await WaitForSeconds{0.1};
    }
    journal.push_back(label + " end");
}
}  // namespace

TEST_F(Coroutiner, HostIsOneRootObjectThatSurvivesLevelLoads) {
    world.resources().setOverride("Levels/Empty", R"({"objects": [{"name": "Table"}]})");
    MyCoroutiner::Start(ticker(journal, "a", 5));
    GameObject* host = world.findRoot("MyCoroutiner");
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->dontDestroyOnLoad());
    EXPECT_EQ(world.countObjectsNamed("MyCoroutiner"), 1u);

    ASSERT_TRUE(world.loadLevel("Empty"));
    frame();
    EXPECT_EQ(world.findRoot("MyCoroutiner"), host);
    MyCoroutiner::Start(ticker(journal, "b", 1));
    EXPECT_EQ(world.countObjectsNamed("MyCoroutiner"), 1u);
    // "a 0" and "b 0" were noted inside the two Start calls, "a 1" in the single frame after the
    // load.
    EXPECT_EQ(journal, (std::vector<std::string>{"a 0", "a 1", "b 0"}));  // "a" went on across the load
}

TEST_F(Coroutiner, ExistingRootNamedMyCoroutinerIsAdoptedAndGetsARunner) {
    // The object has no runner of its own; Start must find it by name and add one instead of
    // creating a second host.
    GameObject* placed = world.createObject("MyCoroutiner");
    MyCoroutiner::Start(ticker(journal, "a", 1));
    EXPECT_EQ(world.countObjectsNamed("MyCoroutiner"), 1u);
    EXPECT_NE(placed->getComponent<MyCoroutinerRunner>(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 0"}));
}

TEST_F(Coroutiner, NewerKeyedSequenceStopsTheOlderBeforeItRuns) {
    MyCoroutiner::Start("fade", ticker(journal, "a", 5));
    frame();
    MyCoroutiner::Start("fade", ticker(journal, "b", 5));
    // Calling ticker() only creates the sequence. Its body begins inside Start, after the older
    // one has been destroyed, hence "a gone" before "b 0".
    EXPECT_EQ(journal, (std::vector<std::string>{"a 0", "a 1", "a gone", "b 0"}));
    EXPECT_TRUE(MyCoroutiner::IsRunning("fade"));

    frame();
    MyCoroutiner::Stop("fade");
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a 0", "a 1", "a gone", "b 0", "b 1", "b gone"}));
    EXPECT_FALSE(MyCoroutiner::IsRunning("fade"));
}

TEST_F(Coroutiner, KeysAreIndependentAndUnkeyedSequencesAreNotReplaced) {
    MyCoroutiner::Start("fade", ticker(journal, "fade", 2));
    MyCoroutiner::Start("spin", ticker(journal, "spin", 2));
    MyCoroutiner::Start(ticker(journal, "free1", 2));
    MyCoroutiner::Start(ticker(journal, "free2", 2));
    MyCoroutiner::Stop("spin");
    MyCoroutiner::Stop("unknown");  // nothing under it: harmless
    // Two waits of 0.1 seconds end well within the 0.5 advanced here.
    world.advance(0.5, 0.1f);
    for (const char* finished : {"fade end", "free1 end", "free2 end"})
        EXPECT_NE(std::find(journal.begin(), journal.end(), finished), journal.end()) << finished;
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "spin end"), journal.end());
}

TEST_F(Coroutiner, FinishedKeyedSequenceStaysKnownAndRestartingItIsHarmless) {
    MyCoroutiner::Start("once", ticker(journal, "a", 1));
    world.advance(0.3, 0.1f);
    EXPECT_EQ(journal.back(), "a gone");
    EXPECT_FALSE(MyCoroutiner::IsRunning("once"));
    // Finishing does not remove the key, so having an entry and being active are separate
    // questions. The next Start under this key meets an entry whose sequence has already ended.
    EXPECT_EQ(MyCoroutiner::Runner()->mDictionaryRoutine.count("once"), 1u);

    MyCoroutiner::Start("once", ticker(journal, "b", 1));
    EXPECT_EQ(journal.back(), "b 0");
    // Stop erases the key, unlike finishing or StopAll.
    MyCoroutiner::Stop("once");
    EXPECT_EQ(MyCoroutiner::Runner()->mDictionaryRoutine.count("once"), 0u);
}

TEST_F(Coroutiner, StopAllEndsEverySequenceButKeepsTheKeys) {
    MyCoroutiner::Start("fade", ticker(journal, "a", 5));
    MyCoroutiner::Start(ticker(journal, "b", 5));
    MyCoroutiner::StopAll();
    // In this frame a sequence still active would wake and note "a 1".
    frame();
    EXPECT_EQ(MyCoroutiner::Runner()->runningCoroutineCount(), 0u);
    EXPECT_EQ(MyCoroutiner::Runner()->mDictionaryRoutine.count("fade"), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a 1"), 0);
}

TEST_F(Coroutiner, ANewSceneStartsWithNoKeys) {
    MyCoroutiner::Start("fade", ticker(journal, "a", 5));
    {
        // A new World becomes the current one, and the static calls act on the current world, so
        // they now reach a fresh runner.
        World other;
        EXPECT_EQ(MyCoroutiner::Runner()->mDictionaryRoutine.size(), 0u);
        MyCoroutiner::Stop("fade");  // the other scene's key: untouched
    }
    // The first world must be current again before its key can be asked for.
    world.makeCurrent();
    EXPECT_TRUE(MyCoroutiner::IsRunning("fade"));
}

/*
 * Checks when the world calls component hooks, and that the order holds while objects are
 * switched, destroyed or added. Components write into a shared journal or count calls, and the
 * tests drive frames with step() or advance() and compare the result. Activation calls awake and
 * enable at once; start and the update hooks wait for a step, and destruction is finished at the
 * end of one. The last tests turn to systems that join a running frame and to objects the world
 * holds one of per type.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/World.h"

using namespace platform;

namespace {
struct Lifecycle : ::testing::Test {
    std::vector<std::string> journal;  // outlives the world, whose teardown still reports hooks
    World world;

    // Fills in the journal and label before attaching, because attaching to an active object runs
    // awake and enable at once and both write to the journal. The recorder is handed over with the
    // move; the returned pointer is valid only until the component is destroyed.
    Recorder* record(GameObject* object, std::string label) {
        auto recorder = std::make_unique<Recorder>();
        recorder->journal = &journal;
        recorder->label = std::move(label);
        return static_cast<Recorder*>(object->attachComponent(std::move(recorder)));
    }
};

// A component that deactivates another object from its start hook.
class Deactivator : public Component {
  public:
    // Set after addComponent returns, which is soon enough because start waits for the next step.
    GameObject* victim = nullptr;

  protected:
    void start() override { victim->setActive(false); }
};
}  // namespace

TEST_F(Lifecycle, HooksRunInOrderAndStartWaitsForTheFirstFrame) {
    GameObject* object = world.createObject("a");
    record(object, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable"}));  // inside the add call

    world.step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));

    journal.clear();
    object->setActive(false);
    object->setActive(false);  // no change, no hook
    object->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.disable", "a.enable"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForTheirFirstActivation) {
    GameObject* parent = world.createObject("parent");
    parent->setActive(false);
    // The child's own flag stays on, but its parent's is off, so attaching the recorder calls no
    // hook yet.
    GameObject* child = world.createObject("child", parent);
    Recorder* recorder = record(child, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    world.step(0.016f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(recorder->updates, 0);

    parent->setActive(true);  // the parent's change reaches the child
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.enable"}));
    world.step(0.016f);
    EXPECT_EQ(recorder->updates, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsAwakeButNoEnableOrUpdate) {
    GameObject* object = world.createObject("a");
    object->setActive(false);
    Recorder* recorder = record(object, "a");
    // Awake depends on the object being active, enable also on the component's own flag. Switching
    // that flag on later gives the missing enable, and start follows at the next step.
    recorder->setEnabled(false);
    object->setActive(true);
    world.step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake"}));
    recorder->setEnabled(true);
    world.step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    GameObject* parent = world.createObject("parent");
    GameObject* child = world.createObject("child", parent);
    record(parent, "p");
    Recorder* childRecorder = record(child, "c");
    world.step(0.016f);
    journal.clear();

    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Ref<Recorder> recorderRef = childRecorder;
    world.destroy(parent);
    EXPECT_TRUE(parentRef);                        // still there until the frame ends ...
    EXPECT_EQ(world.findRoot("parent"), nullptr);  // ... but no longer found
    EXPECT_TRUE(journal.empty());

    world.step(0.016f);  // no update for objects being destroyed
    // Teardown makes two passes, each parent first: disable hooks run for the whole subtree before
    // the first destroy hook.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(world.liveComponents().empty());
}

TEST_F(Lifecycle, DestroyHookRunsOnlyForComponentsThatWoke) {
    GameObject* object = world.createObject("sleeping");
    object->setActive(false);
    record(object, "s");
    world.destroy(object);
    world.step(0.016f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject* object = world.createObject("a");
    Recorder* first = record(object, "first");
    record(object, "second");
    world.step(0.016f);
    journal.clear();
    // From here the component gets no more updates, but its disable and destroy hooks wait until
    // the frame's updates are over.
    world.destroy(first);
    EXPECT_EQ(object->getComponent<Recorder>()->label, "second");  // the doomed one is skipped
    world.step(0.016f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"second.update", "second.late", "first.disable", "first.destroy"}));
    EXPECT_EQ(object->components().size(), 1u);
}

TEST_F(Lifecycle, StartHookMayDeactivateAnotherComponentBeforeItsUpdate) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    a->addComponent<Deactivator>()->victim = b;
    Recorder* recorder = record(b, "b");
    // The update pass has to judge b's activity as it stands then, not as it was at the start of
    // the step, since a's start hook has switched it off in between.
    world.step(0.016f);
    EXPECT_EQ(recorder->updates, 0);
    EXPECT_FALSE(b->activeInHierarchy());
}

namespace {
// Frame hooks of one kind each, one class inheriting another's, and one that adds a component as it
// updates: the world stops calling the hooks a class leaves empty, never those it has.
class LateOnly : public Component {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    void lateUpdate(float) override { journal->push_back("late"); }
};
class FixedOnly : public Component {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    void fixedUpdate(float) override { journal->push_back("fixed"); }
};
// Overrides only update and inherits fixedUpdate, so the world must notice inherited hooks as well
// as those the class declares itself.
class FixedAndUpdate : public FixedOnly {
  protected:
    void update(float) override { journal->push_back("update"); }
};
class Spawner : public Component {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    // Adds a component while the world is in the middle of its update pass. The flag limits this
    // to one, which keeps the journal's length predictable.
    void update(float) override {
        if (spawned) return;
        spawned = true;
        gameObject()->addComponent<LateOnly>()->journal = journal;
    }
    bool spawned = false;
};
}  // namespace

TEST_F(Lifecycle, FrameHooksReachEveryClassThatHasThemFrameAfterFrame) {
    world.createObject("late")->addComponent<LateOnly>()->journal = &journal;
    world.createObject("both")->addComponent<FixedAndUpdate>()->journal = &journal;
    world.createObject("spawner")->addComponent<Spawner>()->journal = &journal;
    // One fixed delta per frame gives exactly one fixed step in each.
    const float fixed = world.time().fixedDeltaTime;
    world.step(fixed);
    // The added component starts at the next frame; its late hook does not run in the frame it came.
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed", "update", "late"}));
    journal.clear();
    world.step(fixed);
    world.step(fixed);
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed", "update", "late", "late", "fixed", "update", "late",
                                                 "late"}));
}

TEST_F(Lifecycle, FixedStepsFollowTheSimulatedClock) {
    GameObject* object = world.createObject("a");
    Recorder* recorder = record(object, "a");
    // 50 fixed steps in one second mean a fixed step of 0.02 s, against 60 frames.
    world.advance(1.0, 1.0f / 60.0f);
    EXPECT_EQ(recorder->fixedUpdates, 50);
    EXPECT_EQ(world.time().fixedStepCount, 50u);
    EXPECT_EQ(world.time().frameCount, 60u);

    world.advance(600.0, 0.1f);  // ten simulated minutes in a few thousand frames
    EXPECT_NEAR(world.time().time, 601.0, 1e-6);
    // 600 / 0.02 = 30000 more steps; one either way is allowed for rounding in the summed frame
    // times.
    EXPECT_NEAR(static_cast<double>(world.time().fixedStepCount), 50.0 + 30000.0, 1.0);
}

TEST_F(Lifecycle, PauseAndQuitReachActiveComponents) {
    struct PauseWatcher : Component {
        std::vector<bool> pauses;
        bool quit = false;
        void onApplicationPause(bool paused) override { pauses.push_back(paused); }
        void onApplicationQuit() override { quit = true; }
    };
    auto* watcher = world.createObject("w")->addComponent<PauseWatcher>();
    GameObject* hidden = world.createObject("hidden");
    auto* hiddenWatcher = hidden->addComponent<PauseWatcher>();
    hidden->setActive(false);
    world.sendApplicationPause(true);
    world.sendApplicationPause(false);
    world.sendApplicationQuit();
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(watcher->quit);
    EXPECT_TRUE(hiddenWatcher->pauses.empty());
    EXPECT_TRUE(world.quitRequested());
}

TEST(Systems, ASystemMayAddAnotherWhileTheFrameRuns) {
    struct Counting : WorldSystem {
        int frames = 0;
        void afterUpdate(World&) override { ++frames; }
    };
    struct Spawner : WorldSystem {
        Counting* spawned = nullptr;
        void dispatchInput(World& world) override {
            if (!spawned) spawned = world.addSystem(std::make_unique<Counting>());
        }
    };
    World world;
    // Added first, so its dispatchInput grows the list while 20 systems are still to be visited;
    // the frame loop must not hold a reference into the list across that call.
    auto* spawner = world.addSystem(std::make_unique<Spawner>());
    for (int i = 0; i < 20; ++i)
        world.addSystem(std::make_unique<Counting>());  // force the list to grow later
    world.step(0.016f);
    world.step(0.016f);
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_EQ(spawner->spawned->frames, 2);  // joined the frame it was added in
}

namespace {
// A per-world object that counts who still reaches it.
struct Ledger {
    int reads = 0;
    // Stays null in the second world's ledger, whose end therefore leaves no entry in the expected
    // list.
    std::vector<std::string>* journal = nullptr;
    ~Ledger() {
        if (journal) journal->push_back("ledger gone");
    }
};
// Reads the world's ledger from its destroy hook, as a seat unsubscribing from the profile does.
class LedgerReader : public Component {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    // Runs while the world is being torn down and still asks for the ledger, so the scene must go
    // before the instances.
    void onDestroy() override {
        ++world().instance<Ledger>().reads;
        journal->push_back("reader destroyed");
    }
};
}  // namespace

TEST(WorldInstances, EachWorldHasItsOwnAndItOutlivesTheScene) {
    // Declared outside the block, as both the reader and the ledger write to it while their world
    // is destroyed.
    std::vector<std::string> journal;
    {
        World world;
        Ledger& ledger = world.instance<Ledger>();
        ledger.journal = &journal;
        EXPECT_EQ(&world.instance<Ledger>(), &ledger);
        EXPECT_EQ(world.findInstance<Ledger>(), &ledger);
        auto reader = std::make_unique<LedgerReader>();
        reader->journal = &journal;
        world.createObject("Seat")->attachComponent(std::move(reader));
        world.step(0.016f);

        World other;
        // Must come before the next line: instance() creates the ledger on first use,
        // findInstance() only looks.
        EXPECT_EQ(other.findInstance<Ledger>(), nullptr);
        EXPECT_NE(&other.instance<Ledger>(), &ledger);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"reader destroyed", "ledger gone"}));
}

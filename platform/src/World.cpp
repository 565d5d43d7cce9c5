/*
 * Runs a tree of objects and their components one frame at a time. step() is the heart: it moves
 * the clocks, then runs fixed steps, level loads, input, starts, updates, sequences, late updates
 * and rendering in a set order, and only then deletes what was destroyed on the way. Objects are
 * owned by their parent's child list under a hidden scene root, while mComponents and mUnstarted
 * hold raw pointers that must be cleared before a deletion. Sequences are coroutines resumed in
 * one of three phases, depending on what they wait for.
 */
#include "platform/World.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Preferences.h"

namespace platform {

namespace {
// The world last made current. step() sets it again every frame, so with several worlds it follows
// the one being stepped.
World* gCurrent = nullptr;
// Slack for comparing summed times. A sum of small steps can land a hair below the round number it
// should reach, and the fixed step or the wait would then come a frame late.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// An asynchronous load in progress. A null data means the level is still to be read; once it is
// set, the next pass puts the level in place.
struct World::LevelLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<const nlohmann::json> data;
};

World::World(WorldConfig config)
    : mConfig(std::move(config)), mRandom(mConfig.seed), mResources(mConfig.assetsDir) {
    mSceneRoot.reset(new GameObject(*this, "<scene>"));
    // The scene root does not go through adopt(), so its active flag is set by hand.
    mSceneRoot->mActiveInHierarchy = true;
    // Unless the config asks for real time, the wall clock follows the frames, and step() feeds it
    // through frameAdvanced().
    if (!mConfig.realWallClock) mWallClock.followFrames();
    makeCurrent();
}

// The objects go first and by the usual way, so their destroy hooks still find systems and
// sequences in place. What is left is then taken down in order, the scene root after the systems.
World::~World() {
    for (GameObject* root : roots())
        destroy(root);
    flushDestroyed();
    // Sequences of destroyed components have ended by now; this ends the rest. A coroutine handle
    // does not free its frame by itself.
    for (auto& sequence : mSequences)
        destroySequence(*sequence);
    mSequences.clear();
    mSystems.clear();
    mSystemsByType.clear();
    mSceneRoot.reset();
    mInstancesByType.clear();
    // Taken from the back one at a time, so later entries go before earlier ones; clear() on a
    // standard vector promises no such order.
    while (!mInstanceOrder.empty())
        mInstanceOrder.pop_back();
    // Another world may have become current since, and that one must stay.
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() {
    return gCurrent;
}

void World::makeCurrent() {
    gCurrent = this;
}

void World::setPreferences(std::unique_ptr<Preferences> preferences) {
    mPreferences = std::move(preferences);
}

// ---- objects ---------------------------------------------------------------------------------------

GameObject* World::createObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    adopt(std::move(object), parent);
    return raw;
}

// Ownership moves into the parent's child list; without a parent the object becomes a root under
// the scene root.
void World::adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* target = parent ? parent : mSceneRoot.get();
    GameObject* raw = object.get();
    raw->mParent = target;
    target->mChildren.push_back(std::move(object));
    // Comes after the link to the parent, as the state in the hierarchy depends on where the
    // object hangs.
    raw->updateActiveInHierarchy(true);
}

// The result is a vector of its own, so callers can destroy roots while they walk through it.
std::vector<GameObject*> World::roots() const {
    return mSceneRoot->children();
}

GameObject* World::findRoot(std::string_view name) const {
    return mSceneRoot->findChild(name);
}

namespace {
// By index, without a copy of each child list: the drivers look names up every frame.
GameObject* findInTree(GameObject* at, std::string_view name, bool activeOnly) {
    // Depth first: a child is tested, then everything below it, then its next sibling. With a
    // first root A holding an X and a second root X, the search for X gives A/X.
    for (int i = 0; i < at->childCount(); ++i) {
        GameObject* child = at->child(i);
        // Skipping an object skips everything below it as well.
        if (child->isDestroying() || (activeOnly && !child->activeInHierarchy())) continue;
        if (child->name() == name) return child;
        if (GameObject* found = findInTree(child, name, activeOnly)) return found;
    }
    return nullptr;
}
// Counts inactive objects too, and nested ones of the same name separately: an X inside an X makes
// two.
size_t countInTree(const GameObject* at, std::string_view name) {
    size_t count = 0;
    for (int i = 0; i < at->childCount(); ++i) {
        const GameObject* child = at->child(i);
        if (child->isDestroying()) continue;
        if (child->name() == name) ++count;
        count += countInTree(child, name);
    }
    return count;
}
}  // namespace

GameObject* World::findActive(std::string_view name) const {
    return findInTree(mSceneRoot.get(), name, true);
}

// Goes by tree order alone, so an inactive object that comes earlier wins over an active one
// further on.
GameObject* World::findAnywhere(std::string_view name) const {
    return findInTree(mSceneRoot.get(), name, false);
}

size_t World::countObjectsNamed(std::string_view name) const {
    return countInTree(mSceneRoot.get(), name);
}

// The order of registering is the order of the frame passes. A component leaves mUnstarted once it
// has started, but mComponents only when flushDestroyed() deletes it.
void World::registerComponent(Component* component) {
    mComponents.push_back(component);
    mUnstarted.push_back(component);
}

// By index: a system may add another while it runs.
void World::forEachSystem(const std::function<void(WorldSystem&)>& visit) {
    for (size_t i = 0; i < mSystems.size(); ++i)
        visit(*mSystems[i]);
}

void World::notifyDeactivated(GameObject* object) {
    forEachSystem([&](WorldSystem& system) { system.onObjectDeactivated(object); });
}

// ---- destruction -----------------------------------------------------------------------------------

void World::destroy(GameObject* object) {
    // Null, an object already marked and the scene root are ignored. The rest is only marked and
    // queued; it stays in the tree until flushDestroyed().
    if (!object || object->isDestroying() || object == mSceneRoot.get()) return;
    object->markDestroying();
    mPendingObjects.emplace_back(object);
}

void World::destroy(Component* component) {
    if (!component || component->isDestroying()) return;
    component->mDestroying = true;
    mPendingComponents.emplace_back(component);
}

// Can be reached twice, once for the component and once for its object, so a flag lets onDestroy()
// run a single time. It is set before the call, so a hook that leads back here does not repeat. A
// component that never awoke gets no hook.
void World::runDestroyHook(Component* component) {
    component->stopAllCoroutines();
    if (component->mAwoken && !component->mDestroyHookRan) {
        component->mDestroyHookRan = true;
        component->onDestroy();
    }
}

// An object's own components get their hooks before those of its children.
void World::runDestroyHooks(GameObject* object) {
    for (size_t i = 0; i < object->mComponents.size(); ++i)
        runDestroyHook(object->mComponents[i].get());
    for (GameObject* child : object->children())
        runDestroyHooks(child);
}

void World::flushDestroyed() {
    // Hooks may destroy more; keep going until nothing is pending.
    while (!mPendingObjects.empty() || !mPendingComponents.empty()) {
        // Taking the lists away leaves empty ones for the hooks to fill. If the hook of A destroys
        // B, B is handled whole in the next round, hooks first and deletion after.
        auto objects = std::exchange(mPendingObjects, {});
        auto components = std::exchange(mPendingComponents, {});

        // First every hook (deactivation, then destroy), while everything still exists.
        for (auto& ref : objects) {
            if (!ref) continue;
            ref->updateActiveInHierarchy(true);
            runDestroyHooks(ref.get());
        }
        for (auto& ref : components) {
            if (!ref) continue;
            ref->refreshLiveState(true);
            runDestroyHook(ref.get());
        }

        // Then the deletion.
        std::unordered_set<const Component*> doomed;
        // The lambda gets itself as an argument because it cannot name itself. It gathers the
        // whole subtree, since children are deleted along with their parent.
        auto collect = [&](auto& self, GameObject* object) -> void {
            for (auto& component : object->mComponents)
                doomed.insert(component.get());
            for (auto& child : object->mChildren)
                self(self, child.get());
        };
        for (auto& ref : objects)
            if (ref) collect(collect, ref.get());
        for (auto& ref : components)
            if (ref) doomed.insert(ref.get());
        // These lists hold raw pointers and must forget the doomed components before the deletion,
        // or the next frame pass would follow a dangling one.
        std::erase_if(mComponents, [&](Component* component) { return doomed.contains(component); });
        std::erase_if(mUnstarted, [&](Component* component) { return doomed.contains(component); });
        // A sequence ends with its owner. Its entry stays behind, stopped and without a handle,
        // until runSequences() sweeps it out.
        for (auto& sequence : mSequences)
            if (doomed.contains(sequence->owner)) destroySequence(*sequence);

        for (auto& ref : objects) {
            // A ref is empty here when an earlier turn deleted the object's parent and the object
            // with it. Otherwise detachFromParent() hands ownership to the local pointer, which
            // deletes the object at the end of the turn.
            if (!ref) continue;
            std::unique_ptr<GameObject> owner;
            ref->detachFromParent(owner);
        }
        for (auto& ref : components) {
            // Components whose object has just been deleted are gone already; the others are
            // deleted by erasing them from their object's list.
            if (!ref) continue;
            auto& list = ref->mGameObject->mComponents;
            std::erase_if(list, [&](auto& component) { return component.get() == ref.get(); });
        }
    }
}

// ---- levels ----------------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> World::loadLevelAsync(std::string_view name) {
    // Only queues the request. advanceLevelLoads() does the work over two passes and reports
    // through the returned operation.
    auto load = std::make_shared<LevelLoad>();
    load->name = std::string(name);
    load->operation = std::make_shared<AsyncOperation>();
    mLevelLoads.push_back(load);
    return load->operation;
}

bool World::loadLevel(std::string_view name) {
    // Read before anything is destroyed, so a level that cannot be loaded leaves the present one
    // standing.
    auto data = mResources.loadJson("Levels/" + std::string(name));
    if (!data) {
        log::error(
            log::message("World", "LoadLevel", "Could not load the level \"" + std::string(name) + "\""));
        return false;
    }
    // Must come before the new trees are built, or the new roots would be destroyed too. The old
    // ones are only marked here and exist beside the new until the end of the frame; name searches
    // pass over them.
    for (GameObject* root : roots())
        if (!root->mDontDestroyOnLoad) destroy(root);
    std::string source = "Levels/" + std::string(name);
    // A level without "objects" is a valid empty one, and the load still counts as done.
    if (auto objects = data->find("objects"); objects != data->end()) {
        if (objects->is_array())
            for (const auto& tree : *objects)
                instantiateTree(tree, nullptr, source);
        else
            log::warning(log::message("World", "LoadLevel",
                                      "\"objects\" of the level \"" + std::string(name) +
                                          "\" is not a list; nothing of it is built"));
    }
    // Set last, so code that runs while the trees are built still sees the former name.
    mActiveLevel = std::string(name);
    return true;
}

// Reads the level in one frame and puts it in place in the next.
void World::advanceLevelLoads() {
    // Works on a copy because entries are erased from mLevelLoads inside the loop, and the shared
    // pointers keep each load alive meanwhile. A load asked for in an update of frame 10 is read
    // in frame 11 and put in place in frame 12.
    auto loads = mLevelLoads;
    for (auto& load : loads) {
        if (!load->data) {
            load->data = mResources.loadJson("Levels/" + load->name);
            if (!load->data) {
                log::error(log::message("World", "LoadLevelAsync",
                                        "Could not load the level \"" + load->name + "\""));
                load->operation->fail();
                std::erase(mLevelLoads, load);
                continue;
            }
            load->operation->progress = 0.9f;
            continue;
        }
        loadLevel(load->name);
        // Reported after the objects are built, so whoever waits for the operation finds the new
        // level there.
        load->operation->finish();
        std::erase(mLevelLoads, load);
    }
}

// ---- frame loop ------------------------------------------------------------------------------------

// The frame passes visit the components there were when the pass began, in the order they came: one
// added during a pass waits for the next. Nothing leaves the list before the end of the frame.
void World::runPendingStarts() {
    bool started = false;
    for (size_t i = 0, count = mUnstarted.size(); i < count; ++i) {
        Component* component = mUnstarted[i];
        // An inactive or disabled component stays in the list and is tried again in every pass
        // until it can start.
        if (!component->mStarted && component->isActiveAndEnabled()) {
            component->mStarted = true;
            component->start();
            started = true;
        }
    }
    // Erased after the loop, because removing entries inside it would shift the indices.
    if (started) std::erase_if(mUnstarted, [](const Component* component) { return component->mStarted; });
}

void World::runFixedSteps() {
    // Time left over is carried to the next frame. With a fixed step of 0.02 and frames of 0.05,
    // the first frame runs two steps and keeps 0.01; the second has 0.06 and runs three.
    mTime.fixedAccumulator += mTime.deltaTime;
    // A fixed step of zero would never use up the accumulator, so it runs no steps at all.
    while (mTime.fixedDeltaTime > 0 && mTime.fixedAccumulator + kTimeEpsilon >= mTime.fixedDeltaTime) {
        mTime.fixedAccumulator -= mTime.fixedDeltaTime;
        mTime.fixedTime += mTime.fixedDeltaTime;
        ++mTime.fixedStepCount;
        // Comes first in every fixed step, so a component that is active by now gets start()
        // before its first fixedUpdate().
        runPendingStarts();
        for (size_t i = 0, count = mComponents.size(); i < count; ++i) {
            Component* component = mComponents[i];
            // Asked at the moment of each call, since a component earlier in the list may have
            // switched this one off.
            if (!component->mSkipsFixedUpdate && component->mStarted && component->isActiveAndEnabled())
                component->fixedUpdate(mTime.fixedDeltaTime);
        }
        forEachSystem([&](WorldSystem& system) { system.afterFixedStep(*this); });
        runSequences(ResumePhase::FixedStep);
    }
    // The epsilon can let a step run slightly early: 0.0199995 against a step of 0.02 leaves
    // -0.0000005, which is set back to zero.
    if (mTime.fixedAccumulator < 0) mTime.fixedAccumulator = 0;
}

void World::step(float deltaTime) {
    makeCurrent();
    // A negative delta counts as zero, so time never runs backwards, yet the frame is still
    // counted and run.
    mTime.deltaTime = std::max(0.0f, deltaTime);
    mTime.time += mTime.deltaTime;
    ++mTime.frameCount;
    mWallClock.frameAdvanced(mTime.deltaTime);

    // Runs before input is dispatched, so fixed steps see a pointer event only in a later frame.
    runFixedSteps();
    // Comes before the starts, so the components of a level put in place here can start and update
    // in the same frame.
    advanceLevelLoads();
    forEachSystem([&](WorldSystem& system) { system.dispatchInput(*this); });

    runPendingStarts();
    for (size_t i = 0, count = mComponents.size(); i < count; ++i) {
        Component* component = mComponents[i];
        if (!component->mSkipsUpdate && component->mStarted && component->isActiveAndEnabled())
            component->update(mTime.deltaTime);
    }

    // Sequences waiting for a frame or a time go on after every update() and before any
    // lateUpdate().
    runSequences(ResumePhase::Frame);
    forEachSystem([&](WorldSystem& system) { system.afterUpdate(*this); });

    for (size_t i = 0, count = mComponents.size(); i < count; ++i) {
        Component* component = mComponents[i];
        if (!component->mSkipsLateUpdate && component->mStarted && component->isActiveAndEnabled())
            component->lateUpdate(mTime.deltaTime);
    }

    forEachSystem([&](WorldSystem& system) { system.beforeRender(*this); });
    forEachSystem([&](WorldSystem& system) { system.render(*this); });

    // The flag is up only while the end-of-frame sequences run.
    mInEndOfFramePass = true;
    runSequences(ResumePhase::EndOfFrame);
    mInEndOfFramePass = false;

    // Deletion waits until every pass is over, which keeps the raw pointers in the component list
    // valid for the whole frame.
    flushDestroyed();
    forEachSystem([&](WorldSystem& system) { system.endFrame(*this); });
}

void World::stepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i)
        step(deltaTime);
}

void World::advance(double seconds, float deltaTime) {
    // A step of zero would never reach the target time.
    if (deltaTime <= 0) return;
    double target = mTime.time + seconds;
    // The last step is cut to fit: 0.25 seconds in steps of 0.1 runs 0.1, 0.1 and 0.05. The
    // epsilon keeps a rounding rest from costing one more frame.
    while (mTime.time + kTimeEpsilon < target)
        step(static_cast<float>(std::min<double>(deltaTime, target - mTime.time)));
}

void World::sendApplicationPause(bool paused) {
    // A copy, because a handler may add components; those do not get this message.
    auto snapshot = mComponents;
    for (Component* component : snapshot)
        if (component->isActiveAndEnabled()) component->onApplicationPause(paused);
}

void World::sendApplicationQuit() {
    auto snapshot = mComponents;
    for (Component* component : snapshot)
        if (component->isActiveAndEnabled()) component->onApplicationQuit();
    // Set after the handlers, so they run while the request is not yet visible.
    mQuitRequested = true;
}

// ---- sequences -------------------------------------------------------------------------------------

SequenceId World::startSequence(Component* owner, Routine routine, std::string name) {
    // Takes the coroutine over from the routine. An empty routine starts nothing and gives 0.
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    auto sequence = std::make_unique<Sequence>(Sequence{++mLastSequenceId, owner, std::move(name), handle});
    Sequence* raw = sequence.get();
    mSequences.push_back(std::move(sequence));
    // The first step runs inside this call. It may start further sequences and grow the vector,
    // but raw stays valid because the entries are held by pointer. The flag keeps
    // destroySequence() from freeing a coroutine that is executing.
    raw->running = true;
    handle.resume();
    raw->running = false;
    SequenceId id = raw->id;
    // A sequence may finish or stop itself in its first step. The caller still gets its id, which
    // then counts as not running.
    if (raw->stopped || handle.done()) destroySequence(*raw);
    return id;
}

void World::destroySequence(Sequence& sequence) {
    sequence.stopped = true;
    if (sequence.running || !sequence.handle) return;  // a step that stops itself finishes first
    // The handle is cleared first, because destroying the frame runs the destructors of its
    // locals, and one that leads back here must find nothing left to free.
    auto handle = std::exchange(sequence.handle, {});
    handle.destroy();
}

void World::stopSequence(SequenceId id) {
    for (auto& sequence : mSequences)
        if (sequence->id == id) destroySequence(*sequence);
}

// Without byName the name is ignored and everything the owner runs is stopped.
void World::stopSequences(const Component* owner, std::string_view name, bool byName) {
    for (size_t i = 0; i < mSequences.size(); ++i) {
        Sequence& sequence = *mSequences[i];
        if (sequence.owner == owner && !sequence.stopped && (!byName || sequence.name == name))
            destroySequence(sequence);
    }
}

// Stopped entries can linger until the next sweep, so they are left out of the count.
size_t World::sequenceCount(const Component* owner) const {
    return std::count_if(mSequences.begin(), mSequences.end(),
                         [&](auto& sequence) { return sequence->owner == owner && !sequence->stopped; });
}

bool World::isSequenceRunning(SequenceId id) const {
    return std::any_of(mSequences.begin(), mSequences.end(),
                       [&](auto& sequence) { return sequence->id == id && !sequence->stopped; });
}

// Each kind of wait can end in one phase only; in the other phases the answer is false.
bool World::waitIsOver(const Wait& wait, ResumePhase phase) const {
    using Kind = Wait::Kind;
    // True once the frame in which the wait began has passed. A NextFrame wait from frame 7 stays
    // closed in the Frame phase of frame 7 and opens in frame 8.
    const bool laterFrame = mTime.frameCount > wait.sinceFrame;
    switch (wait.kind) {
        case Kind::None:
            return phase == ResumePhase::Frame;
        case Kind::Seconds:
            return phase == ResumePhase::Frame && laterFrame && mTime.time + kTimeEpsilon >= wait.until;
        // Measured by realNow() instead of the world's time, and without the demand for a later
        // frame.
        case Kind::RealSeconds:
            return phase == ResumePhase::Frame && Wait::realNow() + kTimeEpsilon >= wait.until;
        case Kind::NextFrame:
            return phase == ResumePhase::Frame && laterFrame;
        case Kind::EndOfFrame:
            // A wait marked as begun in an end-of-frame pass needs a later frame; one begun
            // earlier in the frame ends in this frame's pass.
            return phase == ResumePhase::EndOfFrame && (laterFrame || !wait.sinceEndOfFrame);
        case Kind::FixedStep:
            // Counts fixed steps rather than frames, as one frame may run several of them or none.
            return phase == ResumePhase::FixedStep && mTime.fixedStepCount > wait.sinceFixedStep;
        case Kind::Until:
            // The condition is tested last, so it is called only in the right phase of a later
            // frame. An empty condition counts as met.
            return phase == ResumePhase::Frame && laterFrame && (!wait.condition || wait.condition());
    }
    return false;
}

// Steps the innermost sequence whose wait is over, then its callers as they finish. True when the
// outermost one has finished.
bool World::stepSequence(Sequence& sequence, Routine::Handle handle, ResumePhase phase) {
    auto& promise = handle.promise();
    if (promise.child) {
        // While a child is running, the caller's own wait is not looked at. If A waits for B and B
        // finishes, A goes on in the same pass.
        if (!stepSequence(sequence, promise.child, phase)) return false;
        promise.child = {};
    } else if (!waitIsOver(promise.wait, phase)) {
        return false;
    }
    // The child may have stopped the whole sequence, and then its caller must not run on.
    if (sequence.stopped) return false;
    // Cleared before resuming, so a wait that is over is not applied again; the coroutine sets its
    // next one as it runs.
    promise.wait = {};
    handle.resume();
    return handle.done();
}

void World::runSequences(ResumePhase phase) {
    // Sequences started during this pass already ran their first step.
    const size_t count = mSequences.size();
    for (size_t i = 0; i < count; ++i) {
        Sequence* sequence = mSequences[i].get();
        if (sequence->stopped || !sequence->handle) continue;
        // While this is set, a stop only marks the sequence; the coroutine is freed below, once it
        // has suspended.
        sequence->running = true;
        bool finished = stepSequence(*sequence, sequence->handle, phase);
        sequence->running = false;
        if (finished || sequence->stopped) destroySequence(*sequence);
    }
    // Swept after the loop so that the indices hold.
    std::erase_if(mSequences, [](auto& sequence) { return sequence->stopped && !sequence->handle; });
}

}  // namespace platform

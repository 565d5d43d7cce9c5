#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AsyncOperation.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Time.h"

namespace platform {

class Preferences;
class ScreenCapture;
class World;

// An engine service that joins the frame loop at fixed points (input, triggers, tweens, drawing).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    virtual void afterFixedStep(World&) {}  // after the fixed-update hooks of one fixed step
    virtual void dispatchInput(World&) {}   // before the frame's updates
    virtual void afterUpdate(World&) {}     // after updates and sequences, before late updates
    virtual void beforeRender(World&) {}    // layout
    virtual void render(World&) {}
    virtual void endFrame(World&) {}  // after end-of-frame sequences and destruction
    // The object is about to become inactive in the hierarchy, or to be deleted.
    virtual void onObjectDeactivated(GameObject*) {}
};

struct WorldConfig {
    std::filesystem::path assetsDir;
    std::uint64_t seed = 0x5EED;
    // The window's choice: the wall clock is the system's. Every run without a window (tests, headless,
    // screenshots) keeps it off, and its wall clock follows the frames (see WallClock).
    bool realWallClock = false;
};

// The scene and its frame loop. One world is "current" at a time; game code reaches it through
// World::current(). Time advances only through step(), so headless runs go as fast as the caller wants.
class World {
  public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    // Makes this world current for as long as it lives (or until another takes over).
    void makeCurrent();

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> roots() const;
    GameObject* findRoot(std::string_view name) const;
    // An active object anywhere in the scene.
    GameObject* findActive(std::string_view name) const;
    // Any object (active or not) anywhere in the scene.
    GameObject* findAnywhere(std::string_view name) const;
    size_t countObjectsNamed(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const {
        for (Component* component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component); typed && component->isActiveAndEnabled())
                return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> result;
        for (Component* component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component); typed && component->isActiveAndEnabled())
                result.push_back(typed);
        return result;
    }

    // Deferred to the end of the frame; hooks and events stop at once.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Applies pending destruction now (the frame loop does it at the end of every frame).
    void flushDestroyed();

    // Templates: trees of objects as JSON. References between objects of one template point at the
    // clone's own objects afterwards. A malformed part is reported (naming `source`, the template's path,
    // when given) and skipped; a tree nested too deep is refused whole.
    GameObject* instantiateTree(const nlohmann::json& tree, GameObject* parent = nullptr,
                                std::string_view source = {});
    // By resource path ("Prefabs/UI/Card"); nullptr (logged) when it is missing.
    GameObject* instantiate(std::string_view resourcePath, GameObject* parent = nullptr);
    GameObject* clone(const GameObject* source, GameObject* parent = nullptr);
    // Puts an instance of `tree` back as a fresh instantiation would make it: names, tags, layers, active
    // flags below the root, placement, rectangles, every component's enabled flag and fields (those the
    // template leaves out at their class defaults) and references. Components for which `keepAsIs` is
    // true are left alone. False, and nothing changed, when the object's make-up no longer matches.
    bool restoreTree(GameObject* object, const nlohmann::json& tree,
                     const std::function<bool(const Component&)>& keepAsIs = {});
    nlohmann::json serialize(const GameObject* object) const;

    // Levels: "Levels/<name>" holds the root objects. Loading replaces every object except those
    // marked to survive.
    bool loadLevel(std::string_view name);
    std::shared_ptr<AsyncOperation> loadLevelAsync(std::string_view name);
    const std::string& activeLevelName() const { return mActiveLevel; }

    // The frame loop.
    void step(float deltaTime);
    void stepFrames(int frames, float deltaTime);
    // Advances `seconds` in frames of `deltaTime`.
    void advance(double seconds, float deltaTime = 1.0f / 60.0f);
    const Time& time() const { return mTime; }
    void setFixedDeltaTime(float seconds) { mTime.fixedDeltaTime = seconds; }

    // App events.
    void sendApplicationPause(bool paused);
    void sendApplicationQuit();
    bool quitRequested() const { return mQuitRequested; }
    void requestQuit() { mQuitRequested = true; }

    // Services.
    Random& random() { return mRandom; }
    WallClock& wallClock() { return mWallClock; }
    Resources& resources() { return mResources; }
    Preferences* preferences() const { return mPreferences.get(); }
    void setPreferences(std::unique_ptr<Preferences> preferences);
    // The drawing backend's screen capture, or nullptr when nothing is drawn (headless).
    ScreenCapture* screenCapture() const { return mScreenCapture; }
    void setScreenCapture(ScreenCapture* capture) { mScreenCapture = capture; }

    template <class T>
    T* addSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        mSystemsByType[typeid(T)] = raw;
        mSystems.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* system() const {
        auto it = mSystemsByType.find(typeid(T));
        return it == mSystemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<WorldSystem>>& systems() const { return mSystems; }

    // The world's one T (the player's profile, the game's managers): made on first access and kept until
    // the world ends, after every scene object, so a component's destroy hook can still reach it. A new
    // world starts with none, so tests that make many worlds never share one.
    template <class T>
    T& instance() {
        auto it = mInstancesByType.find(typeid(T));
        if (it != mInstancesByType.end()) return *static_cast<T*>(it->second.get());
        auto made = std::make_shared<T>();
        T* raw = made.get();
        mInstancesByType[typeid(T)] = made;
        mInstanceOrder.push_back(std::move(made));
        return *raw;
    }
    // The world's T when it was made, else nullptr.
    template <class T>
    T* findInstance() const {
        auto it = mInstancesByType.find(typeid(T));
        return it == mInstancesByType.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Sequences (used by Component).
    SequenceId startSequence(Component* owner, Routine routine, std::string name);
    void stopSequence(SequenceId id);
    void stopSequences(const Component* owner, std::string_view name = {}, bool byName = false);
    size_t sequenceCount(const Component* owner) const;
    bool isSequenceRunning(SequenceId id) const;
    bool inEndOfFramePass() const { return mInEndOfFramePass; }

    // Live components in creation order (the update order).
    const std::vector<Component*>& liveComponents() const { return mComponents; }

  private:
    friend class GameObject;
    friend class Component;

    struct Sequence {
        SequenceId id;
        Component* owner;
        std::string name;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    enum class ResumePhase { Frame, FixedStep, EndOfFrame };

    void registerComponent(Component* component);
    void forEachSystem(const std::function<void(WorldSystem&)>& visit);
    void notifyDeactivated(GameObject* object);
    void runFixedSteps();
    void runSequences(ResumePhase phase);
    bool stepSequence(Sequence& sequence, Routine::Handle handle, ResumePhase phase);
    bool waitIsOver(const Wait& wait, ResumePhase phase) const;
    void destroySequence(Sequence& sequence);
    void adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    void restoreNode(GameObject* object, const nlohmann::json& node, bool isRoot,
                     std::vector<std::function<void(GameObject*)>>& assigns,
                     std::vector<nlohmann::json>& values,
                     const std::function<bool(const Component&)>& keepAsIs);
    GameObject* instantiateWithExterns(const nlohmann::json& tree, GameObject* parent,
                                       const std::vector<Ref<GameObject>>& externs,
                                       std::string_view source = {});
    void runPendingStarts();
    void runDestroyHooks(GameObject* object);
    void runDestroyHook(Component* component);

    WorldConfig mConfig;
    std::unique_ptr<GameObject> mSceneRoot;
    std::vector<Component*> mComponents;
    std::vector<Component*> mUnstarted;  // the components not started yet, in the order of mComponents
    std::vector<Ref<GameObject>> mPendingObjects;
    std::vector<Ref<Component>> mPendingComponents;
    std::vector<std::unique_ptr<Sequence>> mSequences;
    SequenceId mLastSequenceId = 0;
    bool mInEndOfFramePass = false;
    Time mTime;
    Random mRandom;
    WallClock mWallClock;
    Resources mResources;
    std::unique_ptr<Preferences> mPreferences;
    ScreenCapture* mScreenCapture = nullptr;
    std::vector<std::unique_ptr<WorldSystem>> mSystems;
    std::unordered_map<std::type_index, WorldSystem*> mSystemsByType;
    std::unordered_map<std::type_index, std::shared_ptr<void>> mInstancesByType;
    std::vector<std::shared_ptr<void>> mInstanceOrder;  // destroyed last made first
    std::string mActiveLevel;
    bool mQuitRequested = false;
    World* mPreviousCurrent = nullptr;

    struct LevelLoad;
    std::vector<std::shared_ptr<LevelLoad>> mLevelLoads;
    void advanceLevelLoads();
};

}  // namespace platform

/*
 * Runs the interface as three nested state machines advanced once a frame: the engine level, the
 * screen inside it and the HUD over the screen, followed by the popup steps and keyboard
 * navigation. The show calls mostly record a target in the "next" pointers; the steps notice that
 * current and next differ and walk the old one out and the new one in. The stages read from the
 * configuration own the screens and HUDs, while the current, previous, next and history pointers
 * only refer to them. A level switch clears the current screen, which holds the screen and HUD
 * steps still until the new level is ready.
 */
#include "MyTrellisManager.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "MyTrellisClassRegistry.h"
#include "platform/AsyncLoader.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Screen.h"
#include "support/MyAssetBundleManager.h"

using platform::GameObject;
using platform::log::message;

namespace {

// The world's manager: a world of its own for every test, never one shared through a static.
struct ManagerSlot {
    platform::Ref<MyTrellisManager> manager;
};

void error(std::string_view method, std::string_view text) {
    platform::log::error(message(MyTrellisManager::kClassName, method, text));
}

// The callback is moved out before it runs, so it runs once at most, and a callback that itself
// calls ShowScene can store a new one in the same member without it being wiped afterwards. The
// explicit null is needed because a moved-from std::function has an unspecified value.
void runOnce(MyTrellisManager::Callback& callback) {
    MyTrellisManager::Callback taken = std::move(callback);
    callback = nullptr;
    if (taken) taken();
}

}  // namespace

MyTrellisManager::MyTrellisManager() = default;

MyTrellisManager::~MyTrellisManager() {
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // here as well as in onDestroy; after the first join the second check is false.
    if (mMemoryReclaimer.joinable()) mMemoryReclaimer.join();
}

MyTrellisManager* MyTrellisManager::Instance() {
    // The mutex is recursive, so a creation hook that calls Instance on this thread while the host
    // is being activated gets through and returns the stored manager instead of deadlocking.
    std::lock_guard lock(mSingletonLock);
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    auto& slot = world->instance<ManagerSlot>();
    if (slot.manager) return slot.manager.get();
    if (auto* found = world->findObjectOfType<MyTrellisManager>()) {
        // A manager already present in the world is adopted and remembered, so later calls skip
        // the search.
        slot.manager = found;
        return found;
    }
    // Built inactive, so that its creation hooks find the instance stored.
    GameObject* host = world->createObject(kClassName);
    host->setActive(false);
    auto* created = host->addComponent<MyTrellisManager>();
    slot.manager = created;
    host->setDontDestroyOnLoad(true);
    host->setActive(true);
    return created;
}

// Unlike Instance, this neither creates a manager nor stores the one it finds by searching, so it
// suits callers that must not bring one into being.
MyTrellisManager* MyTrellisManager::FindInstance() {
    std::lock_guard lock(mSingletonLock);
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    if (auto* slot = world->findInstance<ManagerSlot>(); slot && slot->manager) return slot->manager.get();
    return world->findObjectOfType<MyTrellisManager>();
}

MyTrellisSceneFading* MyTrellisManager::CurrentFader() {
    MyTrellisManager* manager = FindInstance();
    return manager ? manager->CurrentSceneFading() : nullptr;
}

bool MyTrellisManager::IsTouchingOnUI() const {
    auto* input = world().system<platform::InputSystem>();
    return input && input->isPointerOverUI();
}

// ---- creation --------------------------------------------------------------------------------------

void MyTrellisManager::awake() {
    platform::Screen::of(world()).setKeepAwake(true);
    InitConfig();
}

void MyTrellisManager::InitConfig() {
    const auto& registry = MyTrellisClassRegistry::instance();
    platform::Resources& resources = world().resources();
    std::string reason;

    // Destroys the screens that the current, next, previous and history pointers refer to, so this
    // must not run once a screen has been shown. The call comes from awake, before that.
    mListStageScene.clear();
    const std::string stagePath = SETTING_DIRECTORY + MyTrellisConfigStageScenes::kResourceName;
    // A missing file is told once, in the manager's words.
    auto textOf = [&](const std::string& path) -> std::optional<std::string> {
        if (!resources.exists(path, platform::Resources::textExtensions())) return std::nullopt;
        return resources.loadText(path);
    };
    std::optional<std::string> stageText = textOf(stagePath);
    MyTrellisConfigStageScenes stages;
    if (!stageText) {
        error("_InitConfig", "Could not scene config file.");
    } else if (!ReadTrellisConfig(*stageText, stages, reason)) {
        error("_InitConfig", "\"" + stagePath + "\" " + reason);
    } else {
        for (const MyTrellisConfigStageScene& record : stages.ListStageScene) {
            auto stage = std::make_unique<MyTrellisStageScene>(record.ID, record.SceneName);
            if (!record.HUDScriptName.empty()) {
                if (record.HUDPrefabName.empty()) {
                    error("_InitConfig", "HUD prefab of " + record.HUDScriptName +
                                             " is empty. Please setup it on Menu Bar.");
                    // Ends the whole configuration, popups included: stages already added stay,
                    // but this stage and those after it are not added.
                    return;
                }
                auto hud = registry.createHUD(record.HUDScriptName, record.HUDPrefabName);
                if (!hud)
                    error("_InitConfig",
                          "Could not create HUD " + record.HUDScriptName + ". Please re-check scene config.");
                // An unknown HUD class leaves the stage with a null HUD, and the stage is still
                // used; this is why the HUD is tested for null wherever it is read.
                stage->SetHUD(std::move(hud));
            }
            for (const MyTrellisConfigScene& sceneRecord : record.ListScene) {
                auto scene =
                    registry.createScene(sceneRecord.ScriptName, sceneRecord.ID, sceneRecord.PrefabName,
                                         sceneRecord.IsInitWhenLoadStageScene, sceneRecord.IsHideHUD,
                                         sceneRecord.FadeInDuration, sceneRecord.FadeOutDuration);
                if (!scene) {
                    error("_InitConfig", "Could not create scene " + sceneRecord.ScriptName + " for " +
                                             std::string(ESceneIDName(sceneRecord.ID)) +
                                             ". Please re-check scene config.");
                    // Only this screen is left out; the rest of the stage is kept, and looking up
                    // the missing ID later gives null.
                    continue;
                }
                scene->SetAssetBundle(sceneRecord.AssetBundleURL, sceneRecord.AssetBundleVersion);
                stage->AddScene(std::move(scene));
            }
            mListStageScene.push_back(std::move(stage));
        }
    }

    mDictPopupConfig.clear();
    const std::string popupPath = SETTING_DIRECTORY + MyTrellisConfigPopups::kResourceName;
    std::optional<std::string> popupText = textOf(popupPath);
    MyTrellisConfigPopups popups;
    if (!popupText) {
        error("_InitConfig", "Could not load popup config file.");
        // The popup table was cleared above, so without its file it stays empty, while the screens
        // already read remain usable.
        return;
    }
    if (!ReadTrellisConfig(*popupText, popups, reason)) {
        error("_InitConfig", "\"" + popupPath + "\" " + reason);
        return;
    }
    for (const MyTrellisConfigPopup& record : popups.ListPopup) {
        // A class that does not exist would only fail later, at its first show: say so at every start.
        if (!registry.containsPopup(record.ScriptName))
            error("_InitConfig", "Popup " + std::string(EPopupIDName(record.ID)) + " names the class \"" +
                                     record.ScriptName + "\", which does not exist.");
        // A record whose class is missing is stored all the same, and of two records with one ID
        // the later wins.
        mDictPopupConfig[record.ID] = record;
    }
}

// ---- per frame -------------------------------------------------------------------------------------

void MyTrellisManager::update(float deltaTime) {
    mDroppedPopups.clear();
    StageSceneStep();
    SceneStep(deltaTime);
    HUDStep(deltaTime);
    // The count is taken before the loop, so entries appended by a step wait for the next frame,
    // and the second test stops the loop when a step shortens the list. With 3 entries and a
    // fourth appended during the first step, indexes 0 to 2 run now.
    const size_t popupCount = mListPopup.size();
    for (size_t i = 0; i < popupCount && i < mListPopup.size(); ++i)
        PopupStep(mListPopup[i], deltaTime);
    const size_t floatCount = mListFloatPopup.size();
    for (size_t i = 0; i < floatCount && i < mListFloatPopup.size(); ++i)
        FloatPopupStep(mListFloatPopup[i], deltaTime);
    // Keys are handled last, so the scope reflects the states reached in this frame.
    if (auto* input = world().system<platform::InputSystem>()) mKeyNavigator.update(*input, KeyScope());
}

// An open popup that is still coming or going yields no scope at all rather than the screen
// beneath, so keys do not fall through to covered buttons. For a screen, the scope ends as soon as
// another becomes the next one, before its exit begins.
platform::GameObject* MyTrellisManager::KeyScope() const {
    if (MyTrellisPopup* top = TopmostPopup()) {
        const bool takesKeys = top == mCurrentPopup && top->State() == EBaseState::Update;
        return takesKeys ? top->Object() : nullptr;
    }
    if (mCurrentScene && mCurrentScene == mNextScene && mCurrentScene->State() == EBaseState::Update)
        return mCurrentScene->Object();
    return nullptr;
}

void MyTrellisManager::onDestroy() {
    if (mMemoryReclaimer.joinable()) mMemoryReclaimer.join();
}

void MyTrellisManager::ReclaimMemory() {
    // Assigning over a joinable thread would end the program, so an earlier run is waited for
    // first; the caller blocks for as long as that run still needs.
    if (mMemoryReclaimer.joinable()) mMemoryReclaimer.join();
    // Hands freed memory back to the system; it touches nothing of the manager.
    mMemoryReclaimer = std::thread([] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

// A switch passes through Update, Unload, Unloading, Load, Loading and PosLoad, then Update again.
// The recursive calls let states with nothing to wait for pass in one frame: once the unload is
// done and the wanted level is already active, Unloading, Load and Loading all complete in the
// same call.
void MyTrellisManager::StageSceneStep() {
    MyTrellisStageScene* stage = mCurrentStageScene;
    if (!stage) return;
    switch (stage->State()) {
        case EStageSceneState::Unload: {
            // The leaving screen's fade-out was started by ShowStageScene; its objects must last
            // until the fade has ended. On the first show there may be no fader yet, and nothing
            // is waited for.
            if (mCurrentSceneFading && mCurrentSceneFading->IsFading()) return;
            // Their objects belong to the level being left.
            mCurrentPopupOverlay.reset();
            mCurrentRunningText.reset();
            mCurrentToast.reset();
            if (MyTrellisHUD* hud = stage->HUD(); hud && hud->IsLoaded()) {
                hud->OnTrellisExit();
                hud->OnTrellisInvisible();
            }
            // Runs for every screen of the stage, including those never initialised.
            for (const auto& scene : stage->ListScene())
                scene->OnTrellisDestroy();
            for (PopupEntry& entry : mListPopup)
                Drop(entry);
            mListPopup.clear();
            mCurrentPopup = nullptr;
            // The unload is deferred to the loader and reports through this shared operation,
            // which Unloading polls. The lambda holds its own reference, so the operation outlives
            // the reset of the member.
            auto operation = std::make_shared<platform::AsyncOperation>();
            mStageSceneUnloadUnusedAsset = operation;
            platform::AsyncLoader::of(world()).defer([operation](platform::World& world) {
                world.resources().unloadAll();
                operation->finish();
            });
            stage->State(EStageSceneState::Unloading);
            return;
        }
        case EStageSceneState::Unloading:
            if (mStageSceneUnloadUnusedAsset && !mStageSceneUnloadUnusedAsset->isDone) return;
            mStageSceneUnloadUnusedAsset.reset();
            // Comes after the resources are released, so that there is freed memory to hand back.
            ReclaimMemory();
            // From here the current stage is the target, while the local pointer still names the
            // old one; the recursive call reads the member again. On the first show both are the
            // same stage.
            mCurrentStageScene = mNextStageScene;
            if (mCurrentStageScene) mCurrentStageScene->State(EStageSceneState::Load);
            StageSceneStep();
            return;
        case EStageSceneState::Load:
            // The load is only started here; the level does not wait for its result.
            if (mCoreAssetBundleConfig && !mCoreAssetBundleConfig->URL.empty())
                MyAssetBundleManager::Load(mCoreAssetBundleConfig->URL, mCoreAssetBundleConfig->Version, {},
                                           ECacheMode::UnremovableCache);
            mStageSceneLoad.reset();
            // With the level already active the operation stays null, which Loading treats as
            // finished.
            if (world().activeLevelName() != stage->Name())
                mStageSceneLoad = world().loadLevelAsync(stage->Name());
            stage->State(EStageSceneState::Loading);
            StageSceneStep();
            return;
        case EStageSceneState::Loading:
            if (mStageSceneLoad && !mStageSceneLoad->isDone) return;
            mStageSceneLoad.reset();
            // These wait until the level is in place. The popup overlay given up in Unload is set
            // up again here for the new level.
            InitCanvases();
            InitCamera();
            InitSceneFading();
            InitPopupOverlay();
            mPreviousInitSceneIndex = 0;
            stage->State(EStageSceneState::PosLoad);
            return;
        case EStageSceneState::PosLoad: {
            // The index names the next screen to look at and survives between frames. With eager
            // flags yes, no, yes, yes, no the first frame initialises screens 0 and 2 and stops at
            // index 3; the second initialises 3, passes 4 and moves on.
            const auto& scenes = stage->ListScene();
            int initialised = 0;
            // At most two eager initialisations a frame; screens without the flag do not count.
            while (mPreviousInitSceneIndex < static_cast<int>(scenes.size()) && initialised < 2) {
                MyTrellisScene* scene = scenes[static_cast<size_t>(mPreviousInitSceneIndex)].get();
                if (scene->IsInitWhenLoadStageScene()) {
                    scene->OnTrellisInit();
                    ++initialised;
                }
                ++mPreviousInitSceneIndex;
            }
            // Skipped screens past the last initialised one are passed in this frame too.
            while (mPreviousInitSceneIndex < static_cast<int>(scenes.size()) &&
                   !scenes[static_cast<size_t>(mPreviousInitSceneIndex)]->IsInitWhenLoadStageScene())
                ++mPreviousInitSceneIndex;
            if (mPreviousInitSceneIndex < static_cast<int>(scenes.size())) return;
            // The screen step has been idle since ShowStageScene cleared the current screen. It
            // runs right after this step, so the new screen starts loading in this same frame.
            if (mNextScene) {
                mCurrentScene = mNextScene;
                mCurrentScene->State(EBaseState::LoadAssetBundle);
            }
            stage->State(EStageSceneState::Update);
            return;
        }
        case EStageSceneState::Update:
            // The unload itself begins in the next frame, as this only changes the state.
            if (mCurrentStageScene != mNextStageScene) stage->State(EStageSceneState::Unload);
            return;
        case EStageSceneState::Idle:
            return;
    }
}

void MyTrellisManager::MarkHUDToLoad() {
    MyTrellisHUD* hud = mCurrentStageScene ? mCurrentStageScene->HUD() : nullptr;
    if (!hud || !mCurrentScene) return;
    // A HUD without an object is marked even when the screen hides it; HUDStep then leaves it
    // waiting until a screen that shows the HUD comes up. A loaded HUD that has its object keeps
    // its state.
    if (!hud->Object() || (!hud->IsLoaded() && !mCurrentScene->IsHideHUD()))
        hud->State(EBaseState::LoadAssetBundle);
}

// Leaving a screen takes at least two frames: Update notices the new target and runs the exit at
// once, then Invisible is polled from the next frame on. The new screen starts loading one frame
// after that.
void MyTrellisManager::SceneStep(float deltaTime) {
    // The current screen is read again on each pass, because a callback may have called
    // ShowStageScene, which clears it and so ends the loop.
    while (MyTrellisScene* scene = mCurrentScene) {
        switch (scene->State()) {
            case EBaseState::LoadAssetBundle:
                if (scene->OnTrellisLoadAssetBundle()) {
                    scene->State(EBaseState::Init);
                    // Goes on to Init in the same frame. A screen that was loaded before runs
                    // through Enter as well, while a new one is initialised now and entered in the
                    // next frame.
                    SceneStep(deltaTime);
                }
                MarkHUDToLoad();
                return;
            case EBaseState::Init:
                if (scene->IsLoaded()) {
                    scene->State(EBaseState::Enter);
                    continue;
                }
                scene->OnTrellisInit();
                scene->State(EBaseState::Enter);
                return;
            case EBaseState::Enter: {
                // Popups of the old screen are closed before the new one enters; float popups stay
                // open.
                HideAllPopups(true, false);
                // The old screen is turned off only now, so it remains in place while the new one
                // loads and no empty frame shows between them.
                if (mPreviousScene && mPreviousScene->Object()) mPreviousScene->Object()->setActive(false);
                runOnce(mOnScenePreEnterCallback);
                scene->OnTrellisEnter();
                runOnce(mOnScenePostEnterCallback);
                MyTrellisHUD* hud = mCurrentStageScene ? mCurrentStageScene->HUD() : nullptr;
                // A HUD that is not yet in its update is left to HUDStep. One that is running is
                // switched on or off to suit the screen, and hears of the switch only when it ends
                // up on.
                if (hud && hud->State() == EBaseState::Update && hud->Object()) {
                    hud->Object()->setActive(!scene->IsHideHUD());
                    if (hud->Object()->activeSelf()) hud->OnTrellisSceneSwitch(scene);
                }
                scene->State(EBaseState::Visible);
                return;
            }
            case EBaseState::Visible:
                // Asked again each frame until it returns true; the first update then follows in
                // the same frame.
                if (!scene->OnTrellisVisible()) return;
                runOnce(mOnScenePostVisibleCallback);
                scene->State(EBaseState::Update);
                continue;
            case EBaseState::Update:
                // A target chosen while this screen was still loading or appearing is noticed only
                // here, so a screen finishes coming in before it leaves.
                if (scene == mNextScene) {
                    scene->OnTrellisUpdate(deltaTime);
                    auto* input = world().system<platform::InputSystem>();
                    // The screen is compared again because its own update may have started a level
                    // switch, which clears the current screen. With a current popup the back key
                    // does not reach the screen.
                    if (!mCurrentPopup && input && input->backKeyDown() && mCurrentScene == scene)
                        scene->OnTrellisBackKey();
                    return;
                }
                scene->State(EBaseState::Exit);
                continue;
            case EBaseState::Exit:
                scene->OnTrellisExit();
                scene->State(EBaseState::Invisible);
                return;
            case EBaseState::Invisible:
                // The hand-over waits here until the screen reports that it is gone.
                if (!scene->OnTrellisInvisible()) return;
                // The flags belong to a single ShowScene call and are cleared once used.
                if (mIsHideRunningTextWhenSwitchingScene) {
                    HideRunningText();
                    mIsHideRunningTextWhenSwitchingScene = false;
                }
                if (mIsHideToastWhenSwitchingScene) {
                    HideToast();
                    mIsHideToastWhenSwitchingScene = false;
                }
                mPreviousScene = scene;
                mCurrentScene = mNextScene;
                if (mCurrentScene) mCurrentScene->State(EBaseState::LoadAssetBundle);
                return;
            case EBaseState::Idle:
                return;
        }
    }
}

void MyTrellisManager::HUDStep(float deltaTime) {
    MyTrellisHUD* hud = mCurrentStageScene ? mCurrentStageScene->HUD() : nullptr;
    // While the screen hides the HUD its state is frozen, and it resumes from there under a screen
    // that shows it.
    if (!hud || !mCurrentScene || mCurrentScene->IsHideHUD()) return;
    for (;;) {
        switch (hud->State()) {
            case EBaseState::LoadAssetBundle:
                if (!hud->OnTrellisLoadAssetBundle()) return;
                hud->State(EBaseState::Init);
                continue;
            case EBaseState::Init:
                // A first initialisation costs a frame before Enter; a HUD that is already loaded
                // enters at once.
                if (!hud->Object() || !hud->IsLoaded()) {
                    hud->OnTrellisInit();
                    hud->State(EBaseState::Enter);
                    return;
                }
                hud->State(EBaseState::Enter);
                continue;
            case EBaseState::Enter:
                // Unlike a screen, the HUD does not wait for its appearance to finish before it
                // starts updating.
                hud->OnTrellisEnter();
                hud->OnTrellisVisible();
                hud->State(EBaseState::Update);
                return;
            case EBaseState::Update:
                hud->OnTrellisUpdate(deltaTime);
                return;
            default:
                return;
        }
    }
}

// ---- screens ---------------------------------------------------------------------------------------

void MyTrellisManager::AddSceneIntoSceneStack(MyTrellisScene* scene) {
    // Everything from the earlier visit onwards is cut off before the screen is appended, so the
    // history holds no repeats. With A, B, C, showing B leaves A, B, which is also how going back
    // shortens it; showing D, not found, gives A, B, C, D.
    auto it = std::find_if(mListScene.begin(), mListScene.end(), [&](MyTrellisScene* entry) {
        return entry->ID() == scene->ID() && entry->StageSceneID() == scene->StageSceneID();
    });
    mListScene.erase(it, mListScene.end());
    mListScene.push_back(scene);
}

void MyTrellisManager::ShowStageScene(EStageSceneID stageSceneID, ESceneID sceneID) {
    auto it = std::find_if(mListStageScene.begin(), mListStageScene.end(),
                           [&](const auto& stage) { return stage->ID() == stageSceneID; });
    if (it == mListStageScene.end()) return;
    MyTrellisStageScene* stage = it->get();
    // The first stage also starts at Unload, so it passes through the same steps as any later
    // switch, with Unloading moving it on to Load.
    if (!mCurrentStageScene) {
        mCurrentStageScene = stage;
        stage->State(EStageSceneState::Unload);
    }
    mNextStageScene = stage;
    MyTrellisScene* scene = stage->FindScene(sceneID);
    if (!scene) return;
    if (mCurrentScene && mCurrentScene->IsLoaded()) {
        // The fade-out starts; the level switch waits for it.
        mCurrentScene->OnTrellisExit();
        mCurrentScene->OnTrellisInvisible();
    }
    // Stops the screen and HUD steps while the level changes; PosLoad puts the next screen in its
    // place.
    mCurrentScene = nullptr;
    mNextScene = scene;
    // Must be set before the history is updated, as entries are matched by screen and stage
    // together.
    scene->StageSceneID(stage->ID());
    AddSceneIntoSceneStack(scene);
}

// Nothing happens for an ID the current stage does not have. Otherwise the callbacks and flags
// replace those of an earlier call, so callbacks of a switch that has not reached them yet are
// dropped without running.
void MyTrellisManager::ShowScene(ESceneID sceneID, bool isHideRunningTextWhenSwitchingScene,
                                 bool isHideToastWhenSwitchingScene, Callback onPreEnterCallback,
                                 Callback onPostEnterCallback, Callback onPostVisibleCallback) {
    MyTrellisScene* scene = GetScene(sceneID);
    if (!scene) return;
    mIsHideRunningTextWhenSwitchingScene = isHideRunningTextWhenSwitchingScene;
    mIsHideToastWhenSwitchingScene = isHideToastWhenSwitchingScene;
    mOnScenePreEnterCallback = std::move(onPreEnterCallback);
    mOnScenePostEnterCallback = std::move(onPostEnterCallback);
    mOnScenePostVisibleCallback = std::move(onPostVisibleCallback);
    // With no current screen there is nothing to leave, so loading starts at once; otherwise the
    // running screen hands over when its update sees the new target.
    if (!mCurrentScene) {
        mCurrentScene = scene;
        scene->State(EBaseState::LoadAssetBundle);
    }
    mNextScene = scene;
    // The stage cannot be null here, since the lookup above succeeds only with one.
    scene->StageSceneID(mCurrentStageScene->ID());
    AddSceneIntoSceneStack(scene);
}

MyTrellisScene* MyTrellisManager::GetScene(ESceneID sceneID) const {
    return mCurrentStageScene ? mCurrentStageScene->FindScene(sceneID) : nullptr;
}

// The loading indicator blocks going back altogether, and an active popup is closed before any
// screen is left.
bool MyTrellisManager::Back() {
    if (IsLoadingIndicatorActive()) return false;
    if (mCurrentPopup && mCurrentPopup->IsActive()) {
        HideCurrentPopup();
        return true;
    }
    if (mListScene.size() < 2 || !mCurrentStageScene) return false;
    // The last entry is the screen being shown, so the one before it is the destination; fewer
    // than two entries leave nowhere to go. The show call then cuts the history back to that
    // entry.
    MyTrellisScene* previous = mListScene[mListScene.size() - 2];
    if (previous->StageSceneID() == mCurrentStageScene->ID())
        ShowScene(previous->ID(), false, true);
    else
        ShowStageScene(previous->StageSceneID(), previous->ID());
    return true;
}

void MyTrellisManager::SetAssetBundleForCore(std::string url, int version) {
    // Read in the Load step, so it takes effect at the next level switch, even when the level
    // itself is already active.
    mCoreAssetBundleConfig = AssetBundleConfig{std::move(url), version};
}

void MyTrellisManager::SetAssetBundleForHUDs(const std::string& url, int version) {
    for (const auto& stage : mListStageScene)
        if (MyTrellisHUD* hud = stage->HUD()) hud->SetAssetBundle(url, version);
}

void MyTrellisManager::SetAssetBundleForScene(ESceneID sceneID, const std::string& url, int version) {
    // The same screen ID may be configured in several stages, so the search does not stop at the
    // first match.
    for (const auto& stage : mListStageScene)
        for (const auto& scene : stage->ListScene())
            if (scene->ID() == sceneID) scene->SetAssetBundle(url, version);
}

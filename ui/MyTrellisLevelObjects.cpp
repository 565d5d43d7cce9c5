// The level's objects the screen manager binds after every level load: the canvases with the top
// canvas's containers, the interface camera, the fader and the popup overlay.
#include "MyTrellisManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

using platform::GameObject;

namespace {

void error(std::string_view method, std::string_view text) {
    platform::log::error(platform::log::message(MyTrellisManager::kClassName, method, text));
}

// A direct child of the top canvas, made as an empty rectangle over its parent when missing.
GameObject* findOrCreateContainer(GameObject* canvas, const char* name) {
    // Looked up by name first, so a container placed in the level, or made by an earlier call, is
    // reused.
    GameObject* container = canvas->findChild(name);
    if (!container) {
        container = canvas->world().createObject(name);
        container->setRectLayout({});
        container->stretchToParent();
        container->setParent(canvas, false);
    }
    return container;
}

}  // namespace

// Binds the canvases of the active level and stacks them by sorting order: Canvas at -1000,
// CanvasOnTop at 1000 and the fading canvas at 10000, above both. A missing Canvas or CanvasOnTop
// is logged and leaves its reference empty, whereas a missing fading canvas is built here.
void MyTrellisManager::InitCanvases() {
    platform::World& scene = world();
    const std::string level = scene.activeLevelName();
    mCanvas = scene.findActive("Canvas");
    if (!mCanvas) {
        error("OnTrellisInit",
              "Could not find \"Canvas\" in scene \"" + level + "\". Please create \"Canvas\" first.");
    } else if (auto* canvas = mCanvas->getComponent<platform::Canvas>()) {
        canvas->setSortingOrder(-1000);
    }

    mCanvasOnTop = scene.findActive("CanvasOnTop");
    if (!mCanvasOnTop) {
        error("OnTrellisInit", "Could not find \"CanvasOnTop\" in scene \"" + level +
                                   "\". Please create \"CanvasOnTop\" first.");
    } else {
        if (auto* canvas = mCanvasOnTop->getComponent<platform::Canvas>()) canvas->setSortingOrder(1000);
        // The HUD container is prepared only for a stage scene that has a HUD, so the current
        // stage scene has to be set before this runs.
        if (mCurrentStageScene && mCurrentStageScene->HUD()) {
            mCanvasOnTopHUD = findOrCreateContainer(mCanvasOnTop.get(), "HUD");
            mCanvasOnTopHUD->setAsFirstSibling();
        }
        // The order of these calls is the stacking order, as each setAsLastSibling puts its
        // container above the one before: popups, then float popups, then the loading indicator,
        // with the HUD first of all.
        mCanvasOnTopPopup = findOrCreateContainer(mCanvasOnTop.get(), "Popups");
        mCanvasOnTopPopup->setAsLastSibling();
        mCanvasOnTopFloatPopup = findOrCreateContainer(mCanvasOnTop.get(), "FloatPopups");
        mCanvasOnTopFloatPopup->setAsLastSibling();
        mCanvasOnTopLoadingIndicator = findOrCreateContainer(mCanvasOnTop.get(), "LoadingIndicator");
        mCanvasOnTopLoadingIndicator->setAsLastSibling();
    }

    // This canvas is kept across level loads, so later calls stop here and go on using the one
    // already bound.
    if (mCanvasSceneFading) return;
    mCanvasSceneFading = scene.findActive("CanvasSceneFading");
    if (!mCanvasSceneFading) {
        error("OnTrellisInit", "Could not find \"CanvasSceneFading\" in scene \"" + level +
                                   "\". A template was created instead.");
        GameObject* created = scene.createObject("CanvasSceneFading");
        created->setRectLayout({});
        created->addComponent<platform::Canvas>();
        created->addComponent<platform::CanvasScaler>();
        created->addComponent<platform::GraphicRaycaster>();
        mCanvasSceneFading = created;
    }
    if (auto* canvas = mCanvasSceneFading->getComponent<platform::Canvas>()) {
        canvas->setRenderMode(platform::Canvas::RenderMode::ScreenSpaceOverlay);
        canvas->setSortingOrder(10000);
    }
    // The fader is parented to this canvas, so it survives the level load as well.
    mCanvasSceneFading->setDontDestroyOnLoad(true);
}

// Keeps a camera that is still bound, then looks for a root called "UICamera" and builds one as a
// last resort. A root of that name without a Camera component does not count, and a new object is
// created beside it.
void MyTrellisManager::InitCamera() {
    if (mCameraUI) return;
    GameObject* host = world().findRoot("UICamera");
    if (host && host->getComponent<platform::Camera>()) {
        mCameraUI = host->getComponent<platform::Camera>();
        return;
    }
    host = world().createObject("UICamera");
    host->setLocalPosition({0, 1, -10});
    auto* camera = host->addComponent<platform::Camera>();
    // Clearing nothing leaves what other cameras drew before visible behind the interface.
    camera->clearFlags = platform::Camera::ClearFlags::Nothing;
    // Added only when missing, so the layer is not listed twice.
    if (!camera->drawsLayer("UI")) camera->cullingMask.push_back("UI");
    mCameraUI = camera;
}

void MyTrellisManager::InitSceneFading() {
    // A fader whose object still exists is only turned on again; one that has lost its object is
    // replaced as a whole.
    if (mCurrentSceneFading && mCurrentSceneFading->Object()) {
        mCurrentSceneFading->TurnOnFading();
        return;
    }
    mCurrentSceneFading = std::make_unique<MyTrellisSceneFading>();
    const char* name = MyTrellisSceneFading::PREFAB_NAME;
    // Three sources are tried in order: a child of the top canvas, the template in the resources,
    // and one built in code. Whichever supplies the object, it ends up under the fading canvas.
    GameObject* object = mCanvasOnTop ? mCanvasOnTop->findChild(name) : nullptr;
    if (!object) {
        const std::string path = SPECIAL_DIRECTORY + name;
        if (world().resources().exists(path, {".json"})) object = world().instantiate(path);
        // Reached with no object both when the resource is absent and when instantiating it gave
        // nothing.
        if (!object) {
            error("_InitSceneFading", "Could not find \"" + path + "\". A template was created instead.");
            object = MyTrellisSceneFading::CreateTemplate();
        }
    }
    object->setName(name);
    object->setParent(mCanvasSceneFading.get(), false);
    mCurrentSceneFading->Object(object);
    mCurrentSceneFading->TurnOnFading();
}

void MyTrellisManager::InitPopupOverlay() {
    // The overlay hangs under the top canvas's popup container, not under the fading canvas that
    // is kept across loads, so it is set up again whenever its object is gone.
    if (mCurrentPopupOverlay && mCurrentPopupOverlay->Object()) return;
    mCurrentPopupOverlay = std::make_unique<MyTrellisPopupOverlay>();
    const char* name = MyTrellisPopupOverlay::PREFAB_NAME;
    // The same three sources as for the fader, but searched for in the popup container.
    GameObject* object = mCanvasOnTopPopup ? mCanvasOnTopPopup->findChild(name) : nullptr;
    if (!object) {
        const std::string path = SPECIAL_DIRECTORY + name;
        if (world().resources().exists(path, {".json"})) object = world().instantiate(path);
        if (!object) {
            error("_InitPopupOverlay", "Could not find \"" + path + "\". A template was created instead.");
            object = MyTrellisPopupOverlay::CreateTemplate();
        }
    }
    object->setName(name);
    // Switched off before it is parented, so binding the overlay does not make it appear.
    object->setActive(false);
    object->setParent(mCanvasOnTopPopup.get(), false);
    mCurrentPopupOverlay->Object(object);
}

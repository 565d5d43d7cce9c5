/*
 * Sizes and places a root overlay canvas so that its rectangle covers the screen at whatever scale
 * is in use. refreshLayout does the work when the canvas is enabled, the screen is resized or the
 * render mode changes, and takes its scale from an enabled CanvasScaler on the same object. A
 * nested canvas reports the scale of the canvas around it and is not laid out here.
 */
#include "platform/ui/Canvas.h"

#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace platform {

void Canvas::setRenderMode(RenderMode mode) {
    if (mode == mRenderMode) return;
    mRenderMode = mode;
    refreshLayout();
}

Canvas* Canvas::enclosing(const GameObject* object) {
    for (const GameObject* at = object; at; at = at->parent())
        for (Canvas* canvas : at->getComponents<Canvas>())
            if (canvas->enabled()) return canvas;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return enclosing(gameObject()->parent()) == nullptr;
}

float Canvas::scaleFactor() const {
    // Not being a root means that enclosing found a canvas, so the pointer cannot be null here.
    if (!isRootCanvas()) return enclosing(gameObject()->parent())->scaleFactor();
    if (mRenderMode != RenderMode::ScreenSpaceOverlay) return 1;
    for (CanvasScaler* scaler : gameObject()->getComponents<CanvasScaler>())
        if (scaler->enabled()) return scaler->scaleFactorFor(Screen::of(world()).size());
    return 1;
}

void Canvas::refreshLayout() {
    if (!isActiveAndEnabled() || mRenderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    GameObject* object = gameObject();
    Vec2 screen = Screen::of(world()).size();
    float scale = scaleFactor();
    // A 1920 x 1080 screen at scale 2 gives a root of 960 x 540 units, which the scale set below
    // brings back to 1920 x 1080.
    object->setRootSize(screen * (1 / scale));
    // The canvas's world scale is the factor, whatever its (non-canvas) parents do.
    Vec3 parentScale = object->parent() ? object->parent()->lossyScale() : Vec3::one();
    Vec3 local{scale, scale, 1};
    if (parentScale.x != 0 && parentScale.y != 0) local = {scale / parentScale.x, scale / parentScale.y, 1};
    object->setLocalScale(local);
    object->setLocalEulerAngles({});
    if (object->parent()) object->setWorldRotationZ(0);
    Vec2 pivot = object->rectLayout().pivot;
    // The position is that of the pivot, so a pivot of 0.5, 0.5 goes to the middle of the screen.
    object->setPosition({pivot.x * screen.x, pivot.y * screen.y, 0});
}

void Canvas::onEnable() {
    mResizeToken = Screen::of(world()).resized.add([this](Vec2) { refreshLayout(); });
    refreshLayout();
}

void Canvas::onDisable() {
    if (Screen* screen = world().system<Screen>()) screen->resized.remove(mResizeToken);
    mResizeToken = 0;
}

void Canvas::visitFields(FieldVisitor& fields) {
    fields.field("sortingOrder", mSortingOrder);
    fields.field("overrideSorting", mOverrideSorting);
    fields.field("renderMode", mRenderMode, RenderMode::ScreenSpaceOverlay, RenderMode::WorldSpace);
}

}  // namespace platform

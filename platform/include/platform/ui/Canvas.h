#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {

// A drawing surface for widgets. Canvases are drawn, and hit by touches, in sorting order (higher on
// top); inside one canvas later siblings are drawn over earlier ones, depth first. The game uses
// "Canvas" at -1000, "CanvasOnTop" at 1000 and "CanvasSceneFading" at 10000.
//
// A root canvas (one with no canvas above it) in screen-overlay mode covers the screen: it is placed
// at the screen's lower-left corner and sized so that world units stay screen pixels, scaled by the
// CanvasScaler on the same object when there is one. A nested canvas is laid out like any widget and
// sorts with the canvas above it unless it overrides the sorting.
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };

    int sortingOrder() const { return mSortingOrder; }
    void setSortingOrder(int order) { mSortingOrder = order; }
    // Nested canvases only: sort by this canvas's own order instead of the one above.
    bool overrideSorting() const { return mOverrideSorting; }
    void setOverrideSorting(bool override) { mOverrideSorting = override; }
    RenderMode renderMode() const { return mRenderMode; }
    void setRenderMode(RenderMode mode);

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    // The nearest enabled canvas at or above the object, or nullptr.
    static Canvas* enclosing(const GameObject* object);
    // The scale from canvas units to screen pixels (1 without a scaler).
    float scaleFactor() const;

    // Places and sizes a root overlay canvas on the screen; the scaler and the screen call it.
    void refreshLayout();

    void visitFields(FieldVisitor& fields) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    int mSortingOrder = 0;
    bool mOverrideSorting = false;
    RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
    SubscriptionToken mResizeToken = 0;
};

// Makes the graphics of its canvas hit by touches. A canvas without one receives no touches (a canvas
// that only shows things, or one whose touches are off during a transition).
class GraphicRaycaster : public Component {};

}  // namespace platform

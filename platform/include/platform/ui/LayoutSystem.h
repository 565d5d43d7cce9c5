#pragma once

#include <memory>
#include <vector>

#include "platform/World.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

class ComponentRoles;
class LayoutController;
class LayoutPass;

// Lays out, before every frame is drawn, each part of the scene that has layout groups or size fitters,
// so that any change is on screen by the next frame. Sizes are gathered children first and applied
// parents first, widths before heights (a text wraps at its width before its height is known).
class LayoutSystem : public WorldSystem {
  public:
    LayoutSystem();
    ~LayoutSystem() override;

    void beforeRender(World& world) override;

    // The renderer installs one that knows its fonts; until then texts use the estimate.
    void setTextMeasurer(std::unique_ptr<TextMeasurer> measurer) { mMeasurer = std::move(measurer); }
    const TextMeasurer* textMeasurer() const { return mMeasurer.get(); }

    // Layout controllers join while enabled.
    void add(LayoutController* controller);
    void remove(LayoutController* controller);
    size_t controllerCount() const { return mControllers.size(); }

    // Lays out now every layout tree inside the subtree.
    void layoutNow(GameObject& root);

  private:
    bool hasLiveController(const GameObject& object);
    // A group on the parent arranges this object (it does not ask to be left out).
    bool arrangedByParent(const GameObject& object);
    void collectRoots(GameObject& object, GameObject& start, std::vector<GameObject*>& roots);
    void runPass(GameObject& root);

    std::vector<Ref<LayoutController>> mControllers;
    std::unique_ptr<TextMeasurer> mMeasurer;
    std::unique_ptr<ComponentRoles> mRoles;
    std::unique_ptr<LayoutPass> mPass;
    std::vector<GameObject*> mRoots;
};

// Lays out one subtree at once, for widgets that must read laid-out sizes before the frame ends
// (a scroll view asked for its position right after rows were added).
void layoutSubtree(GameObject& root);

// Adds the engine's widget services to a world: the layout system. Safe to call more than once.
void installWidgetSystems(World& world);

}  // namespace platform

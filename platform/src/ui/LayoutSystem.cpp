/*
 * Finds the roots of layout trees and runs layout passes over them, either for all registered
 * controllers before rendering or at once for a subtree. A controller's root is found by climbing
 * while the parent arranges the object, so a nested group is laid out by the pass of its outermost
 * arranging group. Both routes end in runPass, which shares one set of component roles. Registered
 * controllers are held by weak-style references that turn null and are swept out before use.
 */
#include "platform/ui/LayoutSystem.h"

#include <algorithm>

#include "LayoutPass.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

namespace {
// A root object has depth 0, its child 1, and so on.
int depthOf(const GameObject* object) {
    int depth = 0;
    for (const GameObject* at = object->parent(); at; at = at->parent())
        ++depth;
    return depth;
}
}  // namespace

LayoutSystem::LayoutSystem()
    : mRoles(std::make_unique<ComponentRoles>()), mPass(std::make_unique<LayoutPass>(*mRoles, nullptr)) {}

LayoutSystem::~LayoutSystem() = default;

void LayoutSystem::add(LayoutController* controller) {
    for (auto& known : mControllers)
        if (known.get() == controller) return;
    mControllers.emplace_back(controller);
}

// Also sweeps out entries whose controller is already gone.
void LayoutSystem::remove(LayoutController* controller) {
    std::erase_if(mControllers, [controller](const Ref<LayoutController>& known) {
        return !known || known.get() == controller;
    });
}

bool LayoutSystem::hasLiveController(const GameObject& object) {
    for (auto& component : object.components())
        if (component->isActiveAndEnabled() && mRoles->of(*component).controller) return true;
    return false;
}

// True when a live controller on the parent arranges children, the object has a rect, and no live
// layout source on the object opts out of layout.
bool LayoutSystem::arrangedByParent(const GameObject& object) {
    GameObject* parent = object.parent();
    if (!parent) return false;
    bool arranged = false;
    for (auto& component : parent->components()) {
        if (!component->isActiveAndEnabled()) continue;
        LayoutController* controller = mRoles->of(*component).controller;
        if (controller && controller->arrangesChildren()) arranged = true;
    }
    if (!arranged || !object.hasRect()) return false;
    for (auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        LayoutSource* source = mRoles->of(*component).source;
        if (source && source->ignoresLayout()) return false;
    }
    return true;
}

void LayoutSystem::runPass(GameObject& root) {
    if (LayoutPass::active()) {
        // Asked from inside a pass: a pass of its own, so the running one keeps its tables.
        LayoutPass nested(*mRoles, mMeasurer.get());
        nested.run(root);
        return;
    }
    mPass->setMeasurer(mMeasurer.get());
    mPass->run(root);
}

// Depth first, so that outer trees are laid out before the trees nested in their leaves.
void LayoutSystem::collectRoots(GameObject& object, GameObject& start, std::vector<GameObject*>& roots) {
    if (!object.activeInHierarchy()) return;
    // The start object counts as a root even when its parent arranges it, because this walk
    // doesn't go above it.
    if (hasLiveController(object) && (&object == &start || !arrangedByParent(object)))
        roots.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i)
        collectRoots(*object.child(i), start, roots);
}

void LayoutSystem::layoutNow(GameObject& root) {
    // The roots are gathered before any pass runs, so a pass can't change the walk.
    std::vector<GameObject*> roots;
    collectRoots(root, root, roots);
    for (GameObject* tree : roots)
        runPass(*tree);
}

void LayoutSystem::beforeRender(World&) {
    // Dead references must go first, as the loop below dereferences each entry.
    std::erase_if(mControllers, [](const Ref<LayoutController>& known) { return !known; });
    mRoles->tidy();
    // A controller belongs to the layout tree of the highest group above it that arranges its object.
    mRoots.clear();
    for (auto& controller : mControllers) {
        if (!controller->isActiveAndEnabled()) continue;
        // For a button in a row inside a column, where both groups arrange their children, the
        // climb goes from the row to the column and stops there.
        GameObject* root = controller->gameObject();
        while (arrangedByParent(*root))
            root = root->parent();
        // Several controllers can share a root, which then needs only one pass.
        if (std::find(mRoots.begin(), mRoots.end(), root) == mRoots.end()) mRoots.push_back(root);
    }
    // Outer trees first: they settle the sizes that trees nested in their leaves start from.
    std::stable_sort(mRoots.begin(), mRoots.end(),
                     [](GameObject* a, GameObject* b) { return depthOf(a) < depthOf(b); });
    // The loop runs over a local list, so work done during a pass can't disturb the iteration;
    // handing it back afterwards keeps the storage for the next frame.
    std::vector<GameObject*> roots = std::move(mRoots);
    for (GameObject* root : roots)
        runPass(*root);
    mRoots = std::move(roots);
}

void layoutSubtree(GameObject& root) {
    if (LayoutSystem* system = root.world().system<LayoutSystem>()) {
        system->layoutNow(root);
        return;
    }
    // A world without the system still gets its layout, from a temporary one that lives for this
    // call.
    LayoutSystem once;
    once.layoutNow(root);
}

void installWidgetSystems(World& world) {
    // Makes a repeated call harmless: the system is added once.
    if (world.system<LayoutSystem>()) return;
    LayoutSystem* layout = world.addSystem(std::make_unique<LayoutSystem>());
    // Controllers enabled before the system existed join now.
    for (Component* component : world.liveComponents())
        if (auto* controller = dynamic_cast<LayoutController*>(component);
            controller && component->isActiveAndEnabled())
            layout->add(controller);
}

}  // namespace platform

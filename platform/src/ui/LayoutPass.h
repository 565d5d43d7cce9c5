#pragma once

// Internal to the layout code: one layout pass over a subtree, and the memory of which layout roles
// each component plays.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

class LayoutController;

// Finding a component's roles takes dynamic_casts, which compare type names: too slow to repeat for
// every component in every frame. A component's roles never change, so each is looked up once.
class ComponentRoles {
  public:
    struct Roles {
        LayoutSource* source = nullptr;
        LayoutController* controller = nullptr;
    };
    Roles of(Component& component);
    // Now and then, forgets components that no longer exist.
    void tidy();

  private:
    struct Entry {
        std::weak_ptr<LifeToken> life;  // a new component at a dead one's address gets a new entry
        Roles roles;
    };
    std::unordered_map<const Component*, Entry> mEntries;
    size_t mTidyAt = 1024;
};

// Lays out one subtree: gathers its layout tree (each group with the children it arranges) with the
// sources and controllers of every object once, then for each axis gathers sizes children first and
// applies them parents first. While it runs, size queries about its objects are answered from it.
class LayoutPass {
  public:
    LayoutPass(ComponentRoles& roles, const TextMeasurer* measurer) : mRoles(roles), mMeasurer(measurer) {}
    void run(GameObject& root);
    // The measurer texts use during this pass (nullptr: the estimate).
    const TextMeasurer* measurer() const { return mMeasurer; }
    void setMeasurer(const TextMeasurer* measurer) { mMeasurer = measurer; }

    // The pass running now, or nullptr.
    static LayoutPass* active();

    // Each answers false when the object is not in this pass's layout tree.
    bool sizes(const GameObject& object, int axis, LayoutSizes& out);
    bool ignoresLayout(const GameObject& object, bool& out) const;
    // The children a group on this object arranges, in sibling order.
    bool arrangedChildren(const GameObject& object, std::vector<GameObject*>& out) const;

  private:
    struct Node {
        GameObject* object = nullptr;
        int sourceStart = 0, sourceCount = 0;
        int controllerStart = 0, controllerCount = 0;
        int childStart = 0, childCount = 0;
        bool ignore = false;
        bool sized[2] = {false, false};
        LayoutSizes size[2];
    };
    int build(GameObject& object, bool isRoot);
    void calculate(int node, int axis);
    void apply(int node, int axis);

    const Node* find(const GameObject& object) const;

    ComponentRoles& mRoles;
    const TextMeasurer* mMeasurer;
    std::vector<Node> mNodes;
    std::vector<LayoutSource*> mSources;
    std::vector<LayoutController*> mControllers;
    std::vector<int> mChildren;
    std::vector<int> mScratch;

    // Node index by object: open addressing in a power-of-two table, rebuilt with every pass without
    // allocating once it has grown.
    struct Slot {
        const GameObject* object = nullptr;
        int node = -1;
    };
    void clearIndex(size_t expected);
    void remember(const GameObject* object, int node);
    std::vector<Slot> mSlots;
    size_t mSlotMask = 0;
    size_t mIndexed = 0;
};

// The combined sizes of a set of sources (the highest priority with an opinion wins each value).
LayoutSizes combineSizes(LayoutSource* const* sources, int count, int axis);

}  // namespace platform

/*
 * Lays out one subtree in a single run: build() flattens it into nodes that hold index ranges over
 * shared arrays, then each axis is measured from the children up and applied from the parent down.
 * Horizontal is finished before vertical starts, so a height may depend on a settled width. While
 * the run lasts, gActivePass lets size and child queries find their answers here, through a hash
 * table from object to node.
 */
#include "LayoutPass.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/LayoutGroup.h"

namespace platform {

namespace {
LayoutPass* gActivePass = nullptr;

// A negative value means no opinion. The highest priority wins even with a smaller value, and
// equal priorities take the larger: 80 at priority 0 with 50 and 60 at priority 1 gives 60. With
// no opinions the result is 0.
float combined(LayoutSource* const* sources, int count, int axis, float (LayoutSource::*value)(int) const) {
    float best = 0;
    int bestPriority = -1000000;
    for (int i = 0; i < count; ++i) {
        float candidate = (sources[i]->*value)(axis);
        if (candidate < 0) continue;
        int priority = sources[i]->layoutPriority();
        if (priority > bestPriority) {
            best = candidate;
            bestPriority = priority;
        } else if (priority == bestPriority) {
            best = std::max(best, candidate);
        }
    }
    return best;
}
}  // namespace

LayoutSizes combineSizes(LayoutSource* const* sources, int count, int axis) {
    LayoutSizes sizes;
    sizes.min = combined(sources, count, axis, &LayoutSource::minSize);
    // Preferred never falls below min: a min of 40 with a preferred size of 30 gives 40 for both.
    sizes.preferred = std::max(sizes.min, combined(sources, count, axis, &LayoutSource::preferredSize));
    sizes.flexible = combined(sources, count, axis, &LayoutSource::flexibleSize);
    return sizes;
}

ComponentRoles::Roles ComponentRoles::of(Component& component) {
    auto [it, added] = mEntries.try_emplace(&component);
    if (added || it->second.life.expired()) {
        it->second.life = component.lifeToken();
        it->second.roles = {dynamic_cast<LayoutSource*>(&component),
                            dynamic_cast<LayoutController*>(&component)};
    }
    return it->second.roles;
}

void ComponentRoles::tidy() {
    if (mEntries.size() < mTidyAt) return;
    std::erase_if(mEntries, [](const auto& entry) { return entry.second.life.expired(); });
    // With 1500 entries left, the next sweep waits until there are 3000, so the full scan stays
    // rare.
    mTidyAt = std::max<size_t>(1024, mEntries.size() * 2);
}

LayoutPass* LayoutPass::active() {
    return gActivePass;
}

int LayoutPass::build(GameObject& object, bool isRoot) {
    int index = static_cast<int>(mNodes.size());
    // The place is claimed before the children are built, so the root is node 0. The node itself
    // is filled in a local and stored at the end, because building children can grow mNodes and
    // move its elements.
    mNodes.emplace_back();
    remember(&object, index);
    Node node;
    node.object = &object;
    node.sourceStart = static_cast<int>(mSources.size());
    node.controllerStart = static_cast<int>(mControllers.size());
    bool arranges = false;
    // The object's own components are gathered before its children are built, which keeps its
    // sources and controllers each in one unbroken range.
    for (auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) continue;
        ComponentRoles::Roles roles = mRoles.of(*component);
        if (roles.source) {
            mSources.push_back(roles.source);
            if (roles.source->ignoresLayout()) node.ignore = true;
        }
        if (roles.controller) {
            mControllers.push_back(roles.controller);
            if (roles.controller->arrangesChildren()) arranges = true;
        }
    }
    node.sourceCount = static_cast<int>(mSources.size()) - node.sourceStart;
    node.controllerCount = static_cast<int>(mControllers.size()) - node.controllerStart;
    // Size fitters settle the object's own size before groups place the children in it.
    std::stable_partition(mControllers.begin() + node.controllerStart, mControllers.end(),
                          [](LayoutController* controller) { return controller->sizesItself(); });

    if (arranges && (isRoot || !node.ignore)) {
        // mScratch is a stack shared by the recursion: deeper nodes append their lists to
        // mChildren first, and this node's list is then copied in one piece. An ignored child
        // still gets a node, so queries about it are answered, but calculate() and apply() skip
        // it.
        size_t scratchStart = mScratch.size();
        for (int i = 0; i < object.childCount(); ++i) {
            GameObject* child = object.child(i);
            if (!child->activeSelf() || !child->hasRect() || child->isDestroying()) continue;
            int childIndex = build(*child, false);
            if (!mNodes[childIndex].ignore) mScratch.push_back(childIndex);
        }
        node.childStart = static_cast<int>(mChildren.size());
        node.childCount = static_cast<int>(mScratch.size() - scratchStart);
        mChildren.insert(mChildren.end(), mScratch.begin() + static_cast<long>(scratchStart), mScratch.end());
        mScratch.resize(scratchStart);
    }
    mNodes[index] = node;
    return index;
}

void LayoutPass::calculate(int index, int axis) {
    Node& node = mNodes[index];
    // A size cached for this axis is stale once the sources recalculate; sizes() combines it again
    // on the next query.
    node.sized[axis] = false;
    for (int i = 0; i < node.childCount; ++i)
        calculate(mChildren[node.childStart + i], axis);
    for (int i = 0; i < mNodes[index].sourceCount; ++i)
        mSources[mNodes[index].sourceStart + i]->calculateLayoutInput(axis);
}

void LayoutPass::apply(int index, int axis) {
    const Node node = mNodes[index];
    for (int i = 0; i < node.controllerCount; ++i)
        mControllers[node.controllerStart + i]->setLayout(axis);
    for (int i = 0; i < node.childCount; ++i)
        apply(mChildren[node.childStart + i], axis);
}

namespace {
size_t slotFor(const GameObject* object, size_t mask) {
    auto bits = reinterpret_cast<std::uintptr_t>(object);
    // The lowest four address bits are dropped because alignment tends to make them alike. The
    // mask works as a modulo because the table size is a power of two.
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & mask;
}
}  // namespace

void LayoutPass::clearIndex(size_t expected) {
    // Makes room for at least twice the expected count: 100 objects need 200 slots and get 256.
    // The table never shrinks.
    size_t capacity = 64;
    while (capacity < expected * 2)
        capacity *= 2;
    if (mSlots.size() < capacity) mSlots.resize(capacity);
    std::fill(mSlots.begin(), mSlots.end(), Slot{});
    mSlotMask = mSlots.size() - 1;
    mIndexed = 0;
}

void LayoutPass::remember(const GameObject* object, int node) {
    // At most half the slots are filled, so a probe always meets an empty one and ends. In a table
    // of 64, the 33rd object triggers the doubling.
    if ((mIndexed + 1) * 2 > mSlots.size()) {
        // Grow and put every node back.
        std::vector<Slot> old = std::move(mSlots);
        mSlots.assign(old.size() * 2, Slot{});
        mSlotMask = mSlots.size() - 1;
        mIndexed = 0;
        for (const Slot& slot : old)
            if (slot.object) remember(slot.object, slot.node);
    }
    size_t at = slotFor(object, mSlotMask);
    while (mSlots[at].object && mSlots[at].object != object)
        at = (at + 1) & mSlotMask;
    if (!mSlots[at].object) ++mIndexed;
    mSlots[at] = {object, node};
}

const LayoutPass::Node* LayoutPass::find(const GameObject& object) const {
    if (mSlots.empty()) return nullptr;
    size_t at = slotFor(&object, mSlotMask);
    while (mSlots[at].object) {
        if (mSlots[at].object == &object) return &mNodes[mSlots[at].node];
        at = (at + 1) & mSlotMask;
    }
    return nullptr;
}

bool LayoutPass::sizes(const GameObject& object, int axis, LayoutSizes& out) {
    auto* node = const_cast<Node*>(find(object));
    if (!node) return false;
    if (!node->sized[axis]) {
        node->size[axis] = combineSizes(mSources.data() + node->sourceStart, node->sourceCount, axis);
        node->sized[axis] = true;
    }
    out = node->size[axis];
    return true;
}

bool LayoutPass::ignoresLayout(const GameObject& object, bool& out) const {
    const Node* node = find(object);
    if (!node) return false;
    out = node->ignore;
    return true;
}

bool LayoutPass::arrangedChildren(const GameObject& object, std::vector<GameObject*>& out) const {
    const Node* node = find(object);
    if (!node) return false;
    out.clear();
    for (int i = 0; i < node->childCount; ++i)
        out.push_back(mNodes[mChildren[node->childStart + i]].object);
    return true;
}

void LayoutPass::run(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    mNodes.clear();
    mSources.clear();
    mControllers.clear();
    mChildren.clear();
    clearIndex(mNodes.capacity());
    build(root, true);
    // Put back at the end, so a pass started inside another one hands the queries back to it.
    LayoutPass* outer = gActivePass;
    gActivePass = this;
    for (int axis = 0; axis < 2; ++axis) {
        calculate(0, axis);
        apply(0, axis);
    }
    gActivePass = outer;
}

}  // namespace platform

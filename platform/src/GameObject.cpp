/*
 * Implements the scene tree, in which each object owns its children and components and points back
 * at its parent. Placement is stored locally, and world values are worked out on demand by walking
 * up the parents; a rect layout, when present, supplies the local x and y. Activity flows
 * downward: a change of flag or parent is passed through the branch and refreshes its components.
 * Top-level objects hang under a scene root that parent() hides but mParent still shows.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : mWorld(&world), mName(std::move(name)) {}

GameObject::~GameObject() = default;

// Loops built on this stop below the scene root. Code that deals with siblings or activity uses
// mParent, where the root counts.
GameObject* GameObject::parent() const {
    if (!mParent || mParent == mWorld->mSceneRoot.get()) return nullptr;
    return mParent;
}

void GameObject::setActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    // An object being destroyed only records the flag.
    if (!mDestroying) updateActiveInHierarchy(true);
}

void GameObject::updateActiveInHierarchy(bool stopSequences) {
    // The scene root counts as active without being asked, while an object with no parent at all
    // is inactive.
    bool parentActive = mParent && (mParent == mWorld->mSceneRoot.get() || mParent->mActiveInHierarchy);
    bool nowActive = mActiveSelf && parentActive && !mDestroying;
    if (nowActive == mActiveInHierarchy) return;
    // The world hears of it while the object still reads as active and before its components are
    // disabled.
    if (!nowActive) mWorld->notifyDeactivated(this);
    mActiveInHierarchy = nowActive;
    // Hooks may add components or children: walk by index and through copies.
    for (size_t i = 0; i < mComponents.size(); ++i) {
        Ref<Component> component = mComponents[i].get();
        if (component) component->refreshLiveState(stopSequences);
        // The nested update has already walked the components and children with the newer state,
        // so going on would only repeat it.
        if (mActiveInHierarchy != nowActive) return;  // a hook flipped this object again
    }
    for (GameObject* child : children()) {
        Ref<GameObject> guard = child;
        // A hook may have moved this child since the copy was taken; setParent has then updated it
        // under its new parent.
        if (guard && guard->mParent == this) guard->updateActiveInHierarchy(stopSequences);
        if (mActiveInHierarchy != nowActive) return;
    }
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPlacement) {
    GameObject* target = newParent ? newParent : mWorld->mSceneRoot.get();
    // Null means the scene root. Moving an object under itself or a descendant is refused, since
    // that would close a loop cut off from the scene.
    if (target == mParent || target == this || (newParent && newParent->isChildOf(this))) return;
    // Read before detaching, because world values depend on the old parents.
    Vec3 worldPosition = position();
    float worldRotation = worldRotationZ();
    Vec3 worldScale = lossyScale();

    std::unique_ptr<GameObject> owner;
    detachFromParent(owner);
    mParent = target;
    target->mChildren.push_back(std::move(owner));

    if (keepWorldPlacement) {
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 is stored as 3. Under a parent scale of 0
        // no factor would fit, so the 6 is stored unchanged.
        auto safeDivide = [](float a, float b) { return b == 0 ? a : a / b; };
        setPosition(worldPosition);
        setWorldRotationZ(worldRotation);
        mLocalScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
    }
    // The new parent may differ in activity, so the whole branch is brought up to date.
    updateActiveInHierarchy(true);
}

// Ownership passes to ownerOut, and letting that pointer go destroys this object. It is left
// untouched when there is no parent.
void GameObject::detachFromParent(std::unique_ptr<GameObject>& ownerOut) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    ownerOut = std::move(*it);
    siblings.erase(it);
    mParent = nullptr;
}

// An object is not its own child. The scene root counts as an ancestor.
bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* at = mParent; at; at = at->mParent)
        if (at == ancestor) return true;
    return false;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return mChildren[index].get();
}

// Returns a snapshot, so a caller can add, move or remove children while looping over it.
std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> result;
    result.reserve(mChildren.size());
    for (auto& c : mChildren)
        result.push_back(c.get());
    return result;
}

// Looks at each child's own flag, so the result does not depend on whether this object is active.
std::vector<GameObject*> GameObject::activeChildren() const {
    std::vector<GameObject*> result;
    for (auto& c : mChildren)
        if (c->mActiveSelf && !c->mDestroying) result.push_back(c.get());
    return result;
}

int GameObject::siblingIndex() const {
    if (!mParent) return 0;
    auto& siblings = mParent->mChildren;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    int from = siblingIndex();
    // The target is the index after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto owner = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(owner));
}

void GameObject::setAsLastSibling() {
    if (mParent) setSiblingIndex(static_cast<int>(mParent->mChildren.size()) - 1);
}

GameObject* GameObject::root() {
    GameObject* at = this;
    while (at->parent())
        at = at->parent();
    return at;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : mChildren)
        if (!c->mDestroying && c->mName == name) return c.get();
    return nullptr;
}

// Searches depth first: a deep match in an earlier child's branch wins over a direct child further
// on.
GameObject* GameObject::findDescendant(std::string_view name) const {
    for (auto& c : mChildren) {
        if (c->mDestroying) continue;
        if (c->mName == name) return c.get();
        if (GameObject* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b/" finds the same object as "a/b". A path with no names
        // in it gives null, not this object.
        if (part.empty()) continue;
        at = at->findChild(part);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Joins the names below the ancestor, so C inside B inside the ancestor gives "B/C". The result is
// empty both for the ancestor itself and for an object that is not below it.
std::string GameObject::pathFrom(const GameObject* ancestor) const {
    if (this == ancestor) return "";
    std::vector<const std::string*> parts;
    for (const GameObject* at = this; at; at = at->mParent) {
        if (at == ancestor) {
            std::string path;
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
                if (!path.empty()) path += '/';
                path += **it;
            }
            return path;
        }
        parts.push_back(&at->mName);
    }
    return "";
}

void GameObject::setDontDestroyOnLoad(bool survive) {
    // The flag is kept on the top-level object, so setting it from any descendant covers the whole
    // tree.
    root()->mDontDestroyOnLoad = survive;
}

bool GameObject::dontDestroyOnLoad() const {
    return const_cast<GameObject*>(this)->root()->mDontDestroyOnLoad;
}

Vec3 GameObject::localEulerAngles() const {
    return {normalizeDegrees(mLocalEuler.x), normalizeDegrees(mLocalEuler.y),
            normalizeDegrees(mLocalEuler.z)};
}

// Only the z rotation enters the matrix; x and y angles are stored without affecting placement.
Affine2D GameObject::localMatrix() const {
    return Affine2D::fromTRS(localPosition(), mLocalEuler.z, mLocalScale);
}

Affine2D GameObject::worldMatrix() const {
    Affine2D matrix = localMatrix();
    for (const GameObject* at = parent(); at; at = at->parent())
        matrix = at->localMatrix() * matrix;
    return matrix;
}

Vec3 GameObject::position() const {
    const GameObject* up = parent();
    return up ? up->worldMatrix().apply(localPosition()) : localPosition();
}

void GameObject::setPosition(Vec3 world) {
    const GameObject* up = parent();
    setLocalPosition(up ? up->worldMatrix().inverse().apply(world) : world);
}

// With a layout, x and y come from the anchors. In a 200x100 parent with a centered pivot, anchors
// at (1, 1) and an anchored position of (-10, -10) give (100, 50) + (-10, -10) = (90, 40). The z
// is the stored one either way.
Vec3 GameObject::localPosition() const {
    if (!mRectLayout) return mLocalPosition;
    Vec2 xy = anchorReference() + mRectLayout->anchoredPosition;
    return {xy.x, xy.y, mLocalPosition.z};
}

void GameObject::setLocalPosition(Vec3 position) {
    mLocalPosition = position;
    // Reverses the sum in localPosition, so reading the position back gives the value set.
    if (mRectLayout) mRectLayout->anchoredPosition = position.xy() - anchorReference();
}

namespace {
const RectLayout kNoRect{};

Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

const RectLayout& GameObject::rectLayout() const {
    return mRectLayout ? *mRectLayout : kNoRect;
}

void GameObject::setRectLayout(const RectLayout& layout) {
    if (!mRectLayout) mRectLayout = std::make_unique<RectLayout>();
    *mRectLayout = layout;
}

// Like the setters below, this edits a copy of the current layout or of the defaults, so an object
// without a layout gains one.
void GameObject::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    RectLayout layout = rectLayout();
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    setRectLayout(layout);
}

void GameObject::setPivot(Vec2 pivot) {
    RectLayout layout = rectLayout();
    layout.pivot = pivot;
    setRectLayout(layout);
}

void GameObject::setAnchoredPosition(Vec2 position) {
    RectLayout layout = rectLayout();
    layout.anchoredPosition = position;
    setRectLayout(layout);
}

void GameObject::setSizeDelta(Vec2 size) {
    RectLayout layout = rectLayout();
    layout.sizeDelta = size;
    setRectLayout(layout);
}

// With anchored position 10, size delta 100 and pivot 0.5, the low offset is 10 - 50 = -40 and the
// high one is 10 + 50 = 60.
Vec2 GameObject::offsetMin() const {
    const RectLayout& layout = rectLayout();
    return layout.anchoredPosition -
           Vec2{layout.sizeDelta.x * layout.pivot.x, layout.sizeDelta.y * layout.pivot.y};
}

Vec2 GameObject::offsetMax() const {
    const RectLayout& layout = rectLayout();
    return layout.anchoredPosition +
           Vec2{layout.sizeDelta.x * (1 - layout.pivot.x), layout.sizeDelta.y * (1 - layout.pivot.y)};
}

// Moves the low edge and leaves the high one in place. Going from -40 to -20 in the offsetMin
// example shrinks the size delta to 80 and shifts the anchored position to 20, so the high offset
// stays 20 + 40 = 60.
void GameObject::setOffsetMin(Vec2 offset) {
    RectLayout layout = rectLayout();
    Vec2 change = offset - offsetMin();
    layout.sizeDelta = layout.sizeDelta - change;
    layout.anchoredPosition =
        layout.anchoredPosition + Vec2{change.x * (1 - layout.pivot.x), change.y * (1 - layout.pivot.y)};
    setRectLayout(layout);
}

// The mirror case: going from 60 to 80 grows the size delta to 120 and shifts the anchored
// position to 20, so the low offset stays at -40.
void GameObject::setOffsetMax(Vec2 offset) {
    RectLayout layout = rectLayout();
    Vec2 change = offset - offsetMax();
    layout.sizeDelta = layout.sizeDelta + change;
    layout.anchoredPosition =
        layout.anchoredPosition + Vec2{change.x * layout.pivot.x, change.y * layout.pivot.y};
    setRectLayout(layout);
}

// Starts from a fresh layout, dropping the earlier one. With a size delta of zero the rect follows
// the parent's size.
void GameObject::stretchToParent() {
    RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.pivot = {0.5f, 0.5f};
    layout.anchoredPosition = {};
    layout.sizeDelta = {};
    setRectLayout(layout);
}

// A root size overrides anchors and size delta in rect() and makes anchorReference zero.
void GameObject::setRootSize(Vec2 size) {
    if (!mRectLayout) mRectLayout = std::make_unique<RectLayout>();
    mRootSize = size;
}

// The rect is in the object's own space, with the pivot at the origin. Under a parent 400 wide,
// anchors 0.25 to 0.75 and a size delta of 20 give 400 * 0.5 + 20 = 220, and pivot 0.5 puts the
// left edge at -110. The size is worked out through the parents on every call.
Rect GameObject::rect() const {
    if (!mRectLayout) return {};
    Vec2 size;
    if (mRootSize) {
        size = *mRootSize;
    } else {
        const GameObject* up = parent();
        Vec2 parentSize = up ? up->rect().size() : Vec2();
        size = {
            parentSize.x * (mRectLayout->anchorMax.x - mRectLayout->anchorMin.x) + mRectLayout->sizeDelta.x,
            parentSize.y * (mRectLayout->anchorMax.y - mRectLayout->anchorMin.y) + mRectLayout->sizeDelta.y};
    }
    return {-mRectLayout->pivot.x * size.x, -mRectLayout->pivot.y * size.y, size.x, size.y};
}

// Needs a layout, which callers check first. The pivot picks a point between the two anchors:
// anchors 0 and 1 with pivot 0.5 give the middle of the parent, or 0 for a rect from -200 to 200.
Vec2 GameObject::anchorReference() const {
    const GameObject* up = parent();
    if (!up || mRootSize) return {};
    Rect parentRect = up->rect();
    Vec2 fraction = lerp(mRectLayout->anchorMin, mRectLayout->anchorMax, mRectLayout->pivot);
    return {parentRect.x + parentRect.width * fraction.x, parentRect.y + parentRect.height * fraction.y};
}

// The order is bottom left, top left, top right, bottom right before rotation.
std::array<Vec3, 4> GameObject::worldCorners() const {
    Rect own = rect();
    Affine2D matrix = worldMatrix();
    return {matrix.apply({own.xMin(), own.yMin(), 0}), matrix.apply({own.xMin(), own.yMax(), 0}),
            matrix.apply({own.xMax(), own.yMax(), 0}), matrix.apply({own.xMax(), own.yMin(), 0})};
}

Vec2 GameObject::worldToLocal(Vec2 point) const {
    return worldMatrix().inverse().apply({point.x, point.y, 0}).xy();
}

// Testing in local space makes this work for rotated and scaled objects too.
bool GameObject::containsWorldPoint(Vec2 point) const {
    return rect().contains(worldToLocal(point));
}

float GameObject::worldRotationZ() const {
    float total = 0;
    for (const GameObject* at = this; at; at = at->parent())
        total += at->mLocalEuler.z;
    return normalizeDegrees(total);
}

void GameObject::setWorldRotationZ(float degrees) {
    const GameObject* up = parent();
    mLocalEuler.z = normalizeDegrees(degrees - (up ? up->worldRotationZ() : 0.0f));
}

// Adds the angles axis by axis instead of composing rotations; setWorldEulerAngles subtracts the
// same way.
Vec3 GameObject::worldEulerAngles() const {
    Vec3 total;
    for (const GameObject* at = this; at; at = at->parent())
        total = total + at->mLocalEuler;
    return {normalizeDegrees(total.x), normalizeDegrees(total.y), normalizeDegrees(total.z)};
}

void GameObject::setWorldEulerAngles(Vec3 degrees) {
    const GameObject* up = parent();
    Vec3 local = up ? degrees - up->worldEulerAngles() : degrees;
    mLocalEuler = {normalizeDegrees(local.x), normalizeDegrees(local.y), normalizeDegrees(local.z)};
}

// Multiplies each axis on its own and leaves rotation out; worldMatrix combines both.
Vec3 GameObject::lossyScale() const {
    Vec3 scale = mLocalScale;
    for (const GameObject* at = parent(); at; at = at->parent())
        scale = {scale.x * at->mLocalScale.x, scale.y * at->mLocalScale.y, scale.z * at->mLocalScale.z};
    return scale;
}

// No rotation gives (0, 1), and 90 degrees gives (-1, 0).
Vec2 GameObject::up() const {
    float radians = worldRotationZ() * kDegToRad;
    return {-std::sin(radians), std::cos(radians)};
}

Component* GameObject::addComponent(std::string_view className) {
    auto component = ComponentRegistry::instance().create(className);
    if (!component) {
        log::error(log::message("GameObject", "AddComponent",
                                "Unknown component class \"" + std::string(className) + "\""));
        return nullptr;
    }
    return attachComponent(std::move(component));
}

Component* GameObject::attachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the world or any hook sees the component, since refreshLiveState
    // reads it.
    raw->mGameObject = this;
    mComponents.push_back(std::move(component));
    mWorld->registerComponent(raw);
    // On an active object awake and onEnable can run before this returns; on an inactive one they
    // wait until it is activated.
    if (mActiveInHierarchy) raw->refreshLiveState(true);
    return raw;
}

bool GameObject::isUsable(const Component* component) {
    return !component->isDestroying();
}

// Flags the whole branch and its components without freeing anything. An object already flagged
// has had its branch flagged, so the walk stops there.
void GameObject::markDestroying() {
    if (mDestroying) return;
    mDestroying = true;
    for (auto& component : mComponents)
        component->mDestroying = true;
    for (auto& c : mChildren)
        c->markDestroying();
}

}  // namespace platform

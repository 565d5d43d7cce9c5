#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace platform {

class Component;
class World;

// A rectangle in an object's own space: its lower-left corner relative to the pivot, and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    Vec2 size() const { return {width, height}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The layout of a widget inside its parent's rectangle, as widget toolkits usually describe it:
// anchors (fractions of the parent's rectangle), a pivot (fraction of its own), the pivot's offset from
// the anchor point, and the size beyond the anchors' span.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    bool operator==(const RectLayout&) const = default;
};

// A node of the scene: a name, an active flag, a place among its siblings (which is also its drawing
// order), a transform and components. The world owns every object; destroying one is deferred to the
// end of the frame, and handles (`Ref`) to it read as empty afterwards.
class GameObject : public Object {
  public:
    ~GameObject() override;

    World& world() const { return *mWorld; }

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    const std::string& tag() const { return mTag; }
    void setTag(std::string tag) { mTag = std::move(tag); }
    const std::string& layer() const { return mLayer; }
    void setLayer(std::string layer) { mLayer = std::move(layer); }

    // Activation. Setting the flag it already has does nothing.
    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void setActive(bool active);

    // Hierarchy. A root object has no parent.
    GameObject* parent() const;
    // keepWorldPlacement: the object stays where it is on screen (its local values change).
    void setParent(GameObject* parent, bool keepWorldPlacement = true);
    bool isChildOf(const GameObject* ancestor) const;
    int childCount() const { return static_cast<int>(mChildren.size()); }
    GameObject* child(int index) const;
    std::vector<GameObject*> children() const;  // a copy, safe to iterate while the tree changes
    std::vector<GameObject*> activeChildren() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);  // clamped to the sibling range
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    GameObject* root();

    // Lookups include inactive objects and skip objects being destroyed.
    GameObject* findChild(std::string_view name) const;       // direct child
    GameObject* findDescendant(std::string_view name) const;  // depth first, anywhere below
    // "a/b/c": child c of child b of direct child a; nullptr when a part matches nothing.
    GameObject* find(std::string_view path) const;
    // The path from `ancestor` (exclusive) down to this object, or "" when not below it.
    std::string pathFrom(const GameObject* ancestor) const;

    // Survives level loads (applies to the object's root).
    void setDontDestroyOnLoad(bool survive);
    bool dontDestroyOnLoad() const;

    // Transform: local values relative to the parent's pivot; world values in screen pixels, y up.
    // For a widget the local position follows from its anchors, so it moves when the parent resizes.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    Vec3 localEulerAngles() const;  // each angle in [0, 360)
    void setLocalEulerAngles(Vec3 degrees) { mLocalEuler = degrees; }
    Vec3 localScale() const { return mLocalScale; }
    void setLocalScale(Vec3 scale) { mLocalScale = scale; }
    Vec3 position() const;  // world position
    void setPosition(Vec3 world);
    float worldRotationZ() const;
    void setWorldRotationZ(float degrees);
    // Turns about every axis add up along the parent chain; each angle reads in [0, 360). Only z turns
    // the picture in the plane; a renderer shows y as a squash (a logo edge-on at (0, 90, 0)).
    Vec3 worldEulerAngles() const;
    void setWorldEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;
    Vec2 up() const;  // the object's own up direction in world space (unit length)
    Affine2D localMatrix() const;
    Affine2D worldMatrix() const;

    // Widget rectangle. Objects without one have a zero-size rectangle at their pivot.
    bool hasRect() const { return mRectLayout != nullptr; }
    const RectLayout& rectLayout() const;
    void setRectLayout(const RectLayout& layout);
    void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void setPivot(Vec2 pivot);
    Vec2 anchoredPosition() const { return rectLayout().anchoredPosition; }
    void setAnchoredPosition(Vec2 position);
    Vec2 sizeDelta() const { return rectLayout().sizeDelta; }
    void setSizeDelta(Vec2 size);
    // The lower-left and upper-right corners' offsets from their anchors. Setting one moves that corner
    // only; the other stays where it is.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);
    // Anchors at both ends of both axes, pivot in the centre, zero offsets: fills the parent.
    void stretchToParent();
    Rect rect() const;  // in own space, relative to the pivot
    Vec2 size() const { return rect().size(); }
    // Fixes this rectangle's size regardless of the parent (canvases use it for the screen size).
    void setRootSize(Vec2 size);
    // The four corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vec3, 4> worldCorners() const;
    // Whether a world (screen) point lies inside the rectangle, honouring rotation, scale and pivot.
    bool containsWorldPoint(Vec2 point) const;
    Vec2 worldToLocal(Vec2 point) const;

    // Components.
    template <class T>
    T* addComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(attachComponent(std::unique_ptr<Component>(new T())));
    }
    // Creates a registered class by name; nullptr (logged) when the name is unknown.
    Component* addComponent(std::string_view className);
    Component* attachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && isUsable(component.get()))
                return typed;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> result;
        for (auto& component : mComponents)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && isUsable(component.get()))
                result.push_back(typed);
        return result;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !mActiveInHierarchy) return nullptr;
        if (auto* own = getComponent<T>()) return own;
        for (auto& child : mChildren)
            if (auto* found = child->getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* at = this; at; at = at->parent())
            if (auto* found = at->getComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }
    static bool isUsable(const Component* component);  // not being destroyed

  private:
    friend class World;
    friend class Component;
    friend struct TreeBuilder;

    GameObject(World& world, std::string name);

    void updateActiveInHierarchy(bool stopSequences);
    void markDestroying();
    void detachFromParent(std::unique_ptr<GameObject>& ownerOut);

    World* mWorld;
    std::string mName;
    std::string mTag = "Untagged";
    std::string mLayer = "Default";
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDontDestroyOnLoad = false;
    GameObject* mParent = nullptr;  // the world's hidden scene root for root objects
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    Vec2 anchorReference() const;  // where the anchors put the pivot, in the parent's space

    Vec3 mLocalPosition;  // for widgets only z is used; x and y come from the rectangle layout
    std::unique_ptr<RectLayout> mRectLayout;
    std::optional<Vec2> mRootSize;
    Vec3 mLocalEuler;
    Vec3 mLocalScale = Vec3::one();
};

}  // namespace platform

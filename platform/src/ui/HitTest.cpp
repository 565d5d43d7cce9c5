#include "platform/ui/HitTest.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RaycastFilter.h"

namespace platform {

namespace {

struct Hit {
    GameObject* object;
    int sortingOrder;
    int drawingOrder;
};

struct Context {
    bool inCanvas = false;
    bool touchable = false;  // the nearest canvas has a raycaster
    int sortingOrder = 0;
    Affine2D parentToWorld;
};

struct Walk {
    Vec2 point;
    int drawingOrder = 0;
    std::vector<Hit> hits;
};

// What one object carries, found in a single pass over its components.
struct Parts {
    const Canvas* canvas = nullptr;
    bool hasCanvas = false;
    bool raycaster = false;
    bool touchGraphic = false;  // a graphic with its touch flag on (the full rule is checked later)
};

Parts partsOf(const GameObject* node) {
    Parts parts;
    for (const auto& component : node->components()) {
        if (!GameObject::isUsable(component.get())) continue;
        if (auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
            parts.hasCanvas = true;
            if (!parts.canvas && canvas->enabled()) parts.canvas = canvas;
        } else if (auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
            parts.touchGraphic = parts.touchGraphic || (graphic->raycastTarget && graphic->enabled());
        } else if (dynamic_cast<const GraphicRaycaster*>(component.get())) {
            parts.raycaster = parts.raycaster || component->enabled();
        }
    }
    return parts;
}

bool filtersAllow(const GameObject* object, Vec2 point) {
    for (const GameObject* at = object; at; at = at->parent())
        for (RaycastFilter* filter : at->getComponents<RaycastFilter>()) {
            auto* component = dynamic_cast<Component*>(filter);
            if (component && component->isActiveAndEnabled() && !filter->allowsRaycastAt(point)) return false;
        }
    return true;
}

bool catchesTouches(const GameObject* object) {
    for (const Graphic* graphic : object->getComponents<Graphic>())
        if (graphic->catchesTouches()) return true;
    return false;
}

void visit(GameObject* node, Context context, Walk& walk) {
    if (node->isDestroying() || !node->activeInHierarchy()) return;
    Parts parts = partsOf(node);
    if (parts.hasCanvas) {
        if (!parts.canvas) return;  // a switched-off canvas shows and takes nothing
        if (!context.inCanvas || parts.canvas->overrideSorting())
            context.sortingOrder = parts.canvas->sortingOrder();
        context.inCanvas = true;
        context.touchable = parts.raycaster;
    }
    // World matrices are built on the way down rather than climbing to the root for every object.
    context.parentToWorld = context.parentToWorld * node->localMatrix();
    int drawingOrder = walk.drawingOrder++;
    // Cheap tests first; the full touch rule and the clipping filters only for objects under the point.
    if (context.touchable && parts.touchGraphic) {
        Vec2 local = context.parentToWorld.inverse().apply({walk.point.x, walk.point.y, 0}).xy();
        if (node->rect().contains(local) && catchesTouches(node) && filtersAllow(node, walk.point))
            walk.hits.push_back({node, context.sortingOrder, drawingOrder});
    }
    for (int i = 0; i < node->childCount(); ++i)
        visit(node->child(i), context, walk);
}

}  // namespace

std::vector<GameObject*> raycastAll(const World& world, Vec2 screenPoint) {
    Walk walk{screenPoint, 0, {}};
    for (GameObject* root : world.roots())
        visit(root, Context{}, walk);
    std::sort(walk.hits.begin(), walk.hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.drawingOrder > b.drawingOrder;
    });
    std::vector<GameObject*> result;
    result.reserve(walk.hits.size());
    for (const Hit& hit : walk.hits)
        result.push_back(hit.object);
    return result;
}

GameObject* raycastTop(const World& world, Vec2 screenPoint) {
    auto hits = raycastAll(world, screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace platform

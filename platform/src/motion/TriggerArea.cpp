/*
 * Supplies the box that TriggerSystem tests for overlaps, and registers with that system while
 * enabled. The box is worked out afresh from the object's rect and world matrix on each request.
 */
#include "platform/motion/TriggerArea.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/TriggerSystem.h"

namespace platform {

std::array<Vec2, 4> TriggerArea::worldCorners() const {
    Rect rect = gameObject()->rect();
    Vec2 centre = rect.center() + offset;
    // `size` counts only if both sides are positive; (10, 0) falls back to the whole rect.
    Vec2 half = (size.x > 0 && size.y > 0 ? size : rect.size()) * 0.5f;
    Affine2D toWorld = gameObject()->worldMatrix();
    auto corner = [&](float x, float y) { return toWorld.apply(Vec3{x, y, 0}).xy(); };
    // The corners run around the outline. TriggerSystem takes its edges from the first corner to
    // the second and fourth, so this order must hold.
    return {corner(centre.x - half.x, centre.y - half.y), corner(centre.x - half.x, centre.y + half.y),
            corner(centre.x + half.x, centre.y + half.y), corner(centre.x + half.x, centre.y - half.y)};
}

void TriggerArea::visitFields(FieldVisitor& fields) {
    fields.field("size", size);
    fields.field("offset", offset);
}

void TriggerArea::onEnable() {
    if (auto* system = world().system<TriggerSystem>())
        system->addArea(this);
    else
        log::warning(log::message("TriggerArea", "OnEnable",
                                  "No TriggerSystem in the world (installMotionSystems); \"" +
                                      gameObject()->name() + "\" overlaps nothing"));
}

void TriggerArea::onDisable() {
    if (auto* system = world().system<TriggerSystem>()) system->removeArea(this);
}

}  // namespace platform

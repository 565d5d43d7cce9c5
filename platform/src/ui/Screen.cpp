/*
 * Keeps the screen size for a world, creating the system on first request, and announces real
 * changes through resized.
 */
#include "platform/ui/Screen.h"

#include <algorithm>
#include <memory>

namespace platform {

Screen& Screen::of(World& world) {
    if (Screen* existing = world.system<Screen>()) return *existing;
    return *world.addSystem(std::make_unique<Screen>());
}

void Screen::setSize(Vec2 size) {
    Vec2 clamped{std::max(1.0f, size.x), std::max(1.0f, size.y)};
    // Compares after clamping, so going from 0 to 0.5 changes nothing.
    if (clamped == mSize) return;
    mSize = clamped;
    resized(mSize);
}

}  // namespace platform

/*
 * Fetches a world's Screen and InputSystem, then runs the widget and motion installers, in that
 * order.
 */
#include "platform/EngineSystems.h"

#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Screen.h"

namespace platform {

void installEngineSystems(World& world) {
    Screen::of(world);
    InputSystem::of(world);
    installWidgetSystems(world);
    installMotionSystems(world);
}

}  // namespace platform

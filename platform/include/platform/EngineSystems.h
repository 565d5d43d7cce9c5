#pragma once

namespace platform {

class World;

// Adds every engine service the game relies on to a world: the screen, the input system, the layout pass
// of the widgets, tweens, animation and triggers. The program and the tests start worlds through this one
// function, so they run the same frame loop. Safe to call more than once.
void installEngineSystems(World& world);

}  // namespace platform

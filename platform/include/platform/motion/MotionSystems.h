#pragma once

namespace platform {

class World;

// Adds the tween, animation and trigger systems the world lacks, tweens before animation so that a clip
// wins over a tween on the same property. Areas and animators already live join at once.
void installMotionSystems(World& world);

}  // namespace platform

#pragma once

#include "platform/Math.h"
#include "platform/motion/TweenSystem.h"

namespace platform {
class GameObject;
}

// Tweened moves, turns and scales over `seconds` with the one default ease (out-quad). Zero seconds
// places the object at once. They need the world's TweenSystem (installMotionSystems); without one
// the object is placed at once and the fault is logged. A null object does nothing.
namespace platform::tween {

TweenId moveLocal(GameObject* object, Vec3 target, float seconds);
TweenId moveLocalX(GameObject* object, float x, float seconds);
TweenId moveLocalY(GameObject* object, float y, float seconds);
TweenId moveWorld(GameObject* object, Vec3 target, float seconds);
TweenId moveWorldY(GameObject* object, float y, float seconds);
// The fastest way, per axis: never more than half a turn (a card turned to -22.5 reads 337.5).
TweenId rotateLocal(GameObject* object, Vec3 eulerTarget, float seconds);
TweenId rotateWorld(GameObject* object, Vec3 eulerTarget, float seconds);
TweenId scale(GameObject* object, Vec3 target, float seconds);
TweenId scale(GameObject* object, float uniformTarget, float seconds);
// Stops every tween on the object where it is, without completing it.
void kill(GameObject* object);

}  // namespace platform::tween

/*
 * Turns plain calls on a GameObject into tweens run by the TweenSystem of that object's world.
 * Each mover picks a TweenProperty, packs its goal into a Vec3 and goes through one shared start,
 * which handles a null object or a world without the system. A returned id of 0 means no tween is
 * running: the call was ignored or the value was placed at once.
 */
#include "platform/motion/Tween.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace platform::tween {

namespace {

// The method argument only names the caller in the log. Without a TweenSystem the object still
// jumps to its goal, so the final state is reached and only the motion is lost.
TweenId start(const char* method, GameObject* object, TweenProperty property, Vec3 target, float seconds) {
    if (!object) return 0;
    TweenSystem* system = object->world().system<TweenSystem>();
    if (!system) {
        log::error(log::message("Tween", method,
                                "No TweenSystem in the world (installMotionSystems); \"" + object->name() +
                                    "\" is placed at once"));
        TweenSystem::place(*object, property, target);
        return 0;
    }
    return system->start(object, property, target, seconds);
}

}  // namespace

TweenId moveLocal(GameObject* object, Vec3 target, float seconds) {
    return start("MoveLocal", object, TweenProperty::LocalPosition, target, seconds);
}

// Only x counts: TweenSystem::place copies that single axis for LocalPositionX, so the two zeros
// never reach the object.
TweenId moveLocalX(GameObject* object, float x, float seconds) {
    return start("MoveLocalX", object, TweenProperty::LocalPositionX, {x, 0, 0}, seconds);
}

TweenId moveLocalY(GameObject* object, float y, float seconds) {
    return start("MoveLocalY", object, TweenProperty::LocalPositionY, {0, y, 0}, seconds);
}

TweenId moveWorld(GameObject* object, Vec3 target, float seconds) {
    return start("MoveWorld", object, TweenProperty::WorldPosition, target, seconds);
}

TweenId moveWorldY(GameObject* object, float y, float seconds) {
    return start("MoveWorldY", object, TweenProperty::WorldPositionY, {0, y, 0}, seconds);
}

TweenId rotateLocal(GameObject* object, Vec3 eulerTarget, float seconds) {
    return start("RotateLocal", object, TweenProperty::LocalRotation, eulerTarget, seconds);
}

TweenId rotateWorld(GameObject* object, Vec3 eulerTarget, float seconds) {
    return start("RotateWorld", object, TweenProperty::WorldRotation, eulerTarget, seconds);
}

TweenId scale(GameObject* object, Vec3 target, float seconds) {
    return start("Scale", object, TweenProperty::LocalScale, target, seconds);
}

TweenId scale(GameObject* object, float uniformTarget, float seconds) {
    return scale(object, Vec3{uniformTarget, uniformTarget, uniformTarget}, seconds);
}

void kill(GameObject* object) {
    if (!object) return;
    if (TweenSystem* system = object->world().system<TweenSystem>()) system->kill(object);
}

}  // namespace platform::tween

/*
 * Moves, turns and scales objects over time. start records the current value and the goal in
 * mTweens, and afterUpdate then advances each entry by the frame's delta, writes the eased value
 * through place and drops entries that are done or whose object is gone. Tweens are applied in the
 * order they were started, and a new one does not replace an older one on the same property, so
 * the later one's write wins while both run.
 */
#include "platform/motion/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {

namespace {

// Sums of frame deltas may fall a hair short of round durations; that hair still completes a tween.
constexpr double kCompletionSlack = 1e-5;

bool isRotation(TweenProperty property) {
    return property == TweenProperty::LocalRotation || property == TweenProperty::WorldRotation;
}

}  // namespace

// The result lies above -180 and up to 180. From 350 to 10 the difference is -340, which becomes
// +20; from 10 to 350 it is 340, which becomes -20. A half turn either way comes out as +180.
float TweenSystem::shortestTurn(float fromDegrees, float toDegrees) {
    float turn = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn <= -180.0f) turn += 360.0f;
    return turn;
}

Vec3 TweenSystem::read(const GameObject& object, TweenProperty property) {
    switch (property) {
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalPositionX:
        case TweenProperty::LocalPositionY:
            return object.localPosition();
        case TweenProperty::WorldPosition:
        case TweenProperty::WorldPositionY:
            return object.position();
        case TweenProperty::LocalRotation:
            return object.localEulerAngles();
        case TweenProperty::WorldRotation:
            return object.worldEulerAngles();
        case TweenProperty::LocalScale:
            return object.localScale();
    }
    return {};
}

// Single-axis cases read the present position first and change one component, so an X tween and a
// Y tween can run together and other movement on the remaining axes survives.
void TweenSystem::place(GameObject& object, TweenProperty property, Vec3 value) {
    switch (property) {
        case TweenProperty::LocalPosition:
            object.setLocalPosition(value);
            break;
        case TweenProperty::LocalPositionX: {
            Vec3 position = object.localPosition();
            position.x = value.x;
            object.setLocalPosition(position);
            break;
        }
        case TweenProperty::LocalPositionY: {
            Vec3 position = object.localPosition();
            position.y = value.y;
            object.setLocalPosition(position);
            break;
        }
        case TweenProperty::WorldPosition:
            object.setPosition(value);
            break;
        case TweenProperty::WorldPositionY: {
            Vec3 position = object.position();
            position.y = value.y;
            object.setPosition(position);
            break;
        }
        case TweenProperty::LocalRotation:
            object.setLocalEulerAngles(value);
            break;
        case TweenProperty::WorldRotation:
            object.setWorldEulerAngles(value);
            break;
        case TweenProperty::LocalScale:
            object.setLocalScale(value);
            break;
    }
}

TweenId TweenSystem::start(GameObject* target, TweenProperty property, Vec3 to, float seconds) {
    if (!target || target->isDestroying()) return 0;
    // Written as a negation so that NaN, like zero or a negative duration, places the value at
    // once instead of entering the list and never completing.
    if (!(seconds > 0)) {
        place(*target, property, to);
        return 0;
    }
    // The raw pointer serves as a key to compare with, while the second copy is the reference that
    // tells whether the object still exists. Both to and end start as the goal.
    Tween tween{++mLastId, target, target, property, read(*target, property), to, to, seconds};
    if (isRotation(property)) {
        Vec3 from = tween.from;
        // Rotations interpolate towards end, which may leave the usual range, but finish on to:
        // from 350 to 10 the angle runs up to 370 and the last step places 10.
        tween.end = {from.x + shortestTurn(from.x, to.x), from.y + shortestTurn(from.y, to.y),
                     from.z + shortestTurn(from.z, to.z)};
    }
    mTweens.push_back(tween);
    return tween.id;
}

void TweenSystem::kill(const GameObject* target) {
    std::erase_if(mTweens, [target](const Tween& tween) { return tween.key == target; });
}

// Jumps to the goals before removing the entries; kill alone leaves the object wherever the last
// frame put it.
void TweenSystem::finish(const GameObject* target) {
    for (Tween& tween : mTweens)
        if (tween.key == target)
            if (GameObject* object = tween.target.get()) place(*object, tween.property, tween.to);
    kill(target);
}

std::vector<TweenInfo> TweenSystem::tweensOf(const GameObject* target) const {
    std::vector<TweenInfo> result;
    for (const Tween& tween : mTweens)
        if (tween.key == target && tween.target)
            result.push_back({tween.id, tween.property, tween.from, tween.to, tween.duration,
                              static_cast<float>(tween.elapsed)});
    return result;
}

void TweenSystem::afterUpdate(World& world) {
    float delta = world.time().deltaTime;
    for (Tween& tween : mTweens) {
        GameObject* object = tween.target.get();
        if (!object || object->isDestroying()) {
            // An empty target marks the entry for removal. Erasing here would invalidate the
            // running loop, so the sweep after it does that.
            tween.target.reset();
            continue;
        }
        tween.elapsed += delta;
        if (tween.elapsed + kCompletionSlack >= tween.duration) {
            place(*object, tween.property, tween.to);
            tween.target.reset();  // done
            continue;
        }
        // The ratio stays below 1 here because finished tweens have already left the loop body.
        float eased = easeOutQuad(static_cast<float>(tween.elapsed / tween.duration));
        place(*object, tween.property, tween.from + (tween.end - tween.from) * eased);
    }
    std::erase_if(mTweens, [](const Tween& tween) { return !tween.target; });
}

}  // namespace platform

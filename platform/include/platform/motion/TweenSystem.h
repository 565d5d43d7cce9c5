#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/World.h"

namespace platform {

// What a tween changes. The one-axis moves leave the other axes to whoever else moves the object.
enum class TweenProperty {
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    WorldPosition,
    WorldPositionY,
    LocalRotation,  // Euler degrees, turned the fastest way
    WorldRotation,
    LocalScale,
};

// Identifies one running tween; 0 is "none" (a zero-length tween is done before it could run).
using TweenId = std::uint64_t;

// A running tween as tests see it. For one-axis moves only that axis of `from` and `to` counts.
struct TweenInfo {
    TweenId id = 0;
    TweenProperty property = TweenProperty::LocalPosition;
    Vec3 from;
    Vec3 to;  // the value written when the tween completes
    float duration = 0;
    float elapsed = 0;
};

// Timed moves, turns and scales of objects. Every tween eases out quadratically and advances by the
// frame delta in the tween pass (after updates and sequences, before late updates), including the frame
// it was made in. Tweens on one property all run, in creation order, so the newest one wins each frame.
// They keep running on inactive objects and are dropped silently when their object is destroyed.
class TweenSystem : public WorldSystem {
  public:
    // Takes the start value now. A duration of zero or less places the object at once and returns 0.
    TweenId start(GameObject* target, TweenProperty property, Vec3 to, float seconds);
    // Stops every tween on the object where it is, without completing it.
    void kill(const GameObject* target);
    // Completes every tween on the object at once, in creation order.
    void finish(const GameObject* target);
    std::vector<TweenInfo> tweensOf(const GameObject* target) const;
    size_t runningCount() const { return mTweens.size(); }

    void afterUpdate(World& world) override;

    // The signed turn in (-180, 180] that takes `from` to `to` the short way round.
    static float shortestTurn(float fromDegrees, float toDegrees);
    // Writes a tween's value at once (what a zero-length tween does).
    static void place(GameObject& object, TweenProperty property, Vec3 value);
    // The ease of every tween: quadratic, fast at first and slowing to a stop.
    static float easeOutQuad(float progress) { return progress * (2.0f - progress); }

  private:
    struct Tween {
        TweenId id;
        Ref<GameObject> target;
        const GameObject* key;  // compared only, never dereferenced
        TweenProperty property;
        Vec3 from;
        Vec3 end;  // interpolation end (for rotations: the start plus the short turn)
        Vec3 to;   // written on completion
        float duration;
        double elapsed = 0;  // double, so sixty frames of 1/60 s reach one second
    };

    static Vec3 read(const GameObject& object, TweenProperty property);

    std::vector<Tween> mTweens;
    TweenId mLastId = 0;
};

}  // namespace platform

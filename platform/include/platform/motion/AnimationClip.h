#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"

namespace platform {

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

// A value over time: straight lines between keyframes, held flat before the first and after the last.
template <class T>
class AnimationCurve {
  public:
    std::vector<Keyframe<T>> keys;  // sorted by time

    bool empty() const { return keys.empty(); }
    float endTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    T sample(float time) const {
        if (keys.empty()) return T{};
        if (time <= keys.front().time) return keys.front().value;
        if (time >= keys.back().time) return keys.back().value;
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float at, const Keyframe<T>& key) { return at < key.time; });
        auto previous = next - 1;
        float span = next->time - previous->time;
        float fraction = span > 0 ? (time - previous->time) / span : 1.0f;
        return previous->value + (next->value - previous->value) * fraction;
    }
};

// What one animation state plays. Only the curves a clip has touch the object.
struct AnimationClip {
    float length = 0;
    bool loop = false;
    AnimationCurve<Vec3> scale;           // local scale
    AnimationCurve<Vec3> positionOffset;  // added to where the object stands when the state starts
    AnimationCurve<Vec3> rotation;        // local Euler angles in degrees
    AnimationCurve<float> alpha;          // the object's canvas group alpha, else its graphic's colour alpha

    // Template form: {"length": s, "loop": bool, "scale": [[t, s] or [t, x, y, z], ...],
    // "position": [[t, x, y] or [t, x, y, z], ...], "rotation": [[t, z] or [t, x, y, z], ...],
    // "alpha": [[t, a], ...]}. Without "length" the last keyframe ends the clip. Bad parts are logged and
    // left out, never fatal.
    static AnimationClip fromJson(const nlohmann::json& data, std::string_view stateName);
    nlohmann::json toJson() const;
};

}  // namespace platform

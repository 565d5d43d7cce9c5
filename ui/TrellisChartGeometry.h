#pragma once

#include <algorithm>
#include <cmath>

#include "platform/Math.h"

// The angle rule of the circle and the charts: 0 degrees is straight up and angles grow clockwise, turned
// further by the graphic's rotation.
namespace trellis_chart {

inline platform::Vec2 PointAt(float degrees, float radius, float rotation) {
    const float phi = (90.0f - degrees - rotation) * platform::kDegToRad;
    return {radius * std::cos(phi), radius * std::sin(phi)};
}

inline float Clamp(float value, float low, float high) {
    return std::clamp(value, low, high);
}

}  // namespace trellis_chart

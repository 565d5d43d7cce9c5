#pragma once

namespace platform {

// Nine ways to place something inside a rectangle: texts align their lines, layout groups their children.
enum class Alignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 = left, 0.5 = centre, 1 = right.
inline float horizontalFraction(Alignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}
// Counted from the top, as layouts count rows: 0 = top, 0.5 = middle, 1 = bottom.
inline float fractionFromTop(Alignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

}  // namespace platform

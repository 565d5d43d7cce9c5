#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace platform {
class Image;
struct Rect;
}  // namespace platform

namespace platform::sdl {

// A point of a shape in an object's own space, with where it lies on the picture: uv (0, 0) is the
// picture's lower-left corner, (1, 1) its upper right.
struct LocalVertex {
    Vec2 position;
    Vec2 uv;
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};  // times the graphic's colour
};

// Triangles in an object's own space.
struct LocalMesh {
    std::vector<LocalVertex> vertices;
    std::vector<int> indices;  // three a triangle

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // A rectangle showing the part of the picture `picture` covers; both in own space.
    void addQuad(const Rect& shown, const Rect& picture);
};

// What an image shows: its draw rectangle, only the filled part of a bar fill, or a pie slice of a radial
// fill (a fan from the centre whose outer points run along the rectangle's edges, so the slice is exact).
void buildImageMesh(const Image& image, LocalMesh& out);

// The pie slice of a rectangle: from `startDegrees` (counter-clockwise from +x) over `sweepDegrees`
// (negative: clockwise), as a fan from the centre.
void addRadialSlice(const Rect& area, float startDegrees, float sweepDegrees, LocalMesh& out);

}  // namespace platform::sdl

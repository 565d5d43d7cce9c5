/*
 * An image's visible part becomes a triangle mesh in the image's own coordinates. Texture
 * coordinates are fractions of the full picture rectangle, so a partly filled image shows part of
 * the texture rather than squeezing all of it in. Most images are one quad; a 360 degree radial
 * fill becomes a fan of triangles around the centre.
 */
#include "ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Image.h"

namespace platform::sdl {

namespace {
Vec2 uvOf(Vec2 position, const Rect& picture) {
    // With a picture at x = 10 and 200 wide, position x = 60 gives 0.25. Callers rule out a zero
    // size first.
    return {(position.x - picture.x) / picture.width, (position.y - picture.y) / picture.height};
}

// Where a ray from the centre at `degrees` leaves the rectangle.
Vec2 edgePoint(const Rect& area, float degrees) {
    float radians = degrees * kDegToRad;
    Vec2 direction{std::cos(radians), std::sin(radians)};
    float halfWidth = area.width / 2, halfHeight = area.height / 2;
    float reach = std::numeric_limits<float>::max();
    // The nearer side ends the ray. In a 200x100 area at 45 degrees the sides are about 141 and 71
    // away, so it leaves at (50, 50) from the centre. A direction almost parallel to a side skips
    // it, avoiding a division by nearly zero.
    if (std::abs(direction.x) > 1e-6f) reach = std::min(reach, halfWidth / std::abs(direction.x));
    if (std::abs(direction.y) > 1e-6f) reach = std::min(reach, halfHeight / std::abs(direction.y));
    return area.center() + direction * reach;
}
}  // namespace

void LocalMesh::addQuad(const Rect& shown, const Rect& picture) {
    if (shown.width <= 0 || shown.height <= 0 || picture.width <= 0 || picture.height <= 0) return;
    // Indices are offset by the vertices already there, so several shapes can share one mesh.
    int first = static_cast<int>(vertices.size());
    for (Vec2 corner : {Vec2{shown.xMin(), shown.yMin()}, Vec2{shown.xMin(), shown.yMax()},
                        Vec2{shown.xMax(), shown.yMax()}, Vec2{shown.xMax(), shown.yMin()}})
        vertices.push_back({corner, uvOf(corner, picture)});
    for (int index : {0, 1, 2, 0, 2, 3})
        indices.push_back(first + index);
}

void addRadialSlice(const Rect& area, float startDegrees, float sweepDegrees, LocalMesh& out) {
    if (area.width <= 0 || area.height <= 0 || sweepDegrees == 0) return;
    // A full turn or more covers the whole area, so a quad does.
    if (std::abs(sweepDegrees) >= 360) {
        out.addQuad(area, area);
        return;
    }
    float sign = sweepDegrees < 0 ? -1.0f : 1.0f;
    float span = std::abs(sweepDegrees);
    // The corners the slice passes, in the order it reaches them.
    float cornerAngle = std::atan2(area.height, area.width) / kDegToRad;
    std::array<float, 4> corners{cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle};
    std::array<float, 4> travelled{};
    // How far the sweep turns before each corner. In a square starting at 90 and sweeping -90, the
    // corner at 45 comes after -1 * (45 - 90) = 45 degrees, inside the span of 90.
    for (size_t i = 0; i < corners.size(); ++i)
        travelled[i] = normalizeDegrees(sign * (corners[i] - startDegrees));
    std::sort(travelled.begin(), travelled.end());

    int centre = static_cast<int>(out.vertices.size());
    out.vertices.push_back({area.center(), {0.5f, 0.5f}});
    auto addOuter = [&](float degrees) {
        Vec2 at = edgePoint(area, degrees);
        out.vertices.push_back({at, uvOf(at, area)});
    };
    addOuter(startDegrees);
    for (float distance : travelled)
        if (distance > 0 && distance < span) addOuter(startDegrees + sign * distance);
    addOuter(startDegrees + sweepDegrees);
    // Each neighbouring pair of outer points forms a triangle with the centre, so one corner
    // passed gives three outer points and two triangles.
    for (int i = centre + 1; i + 1 < static_cast<int>(out.vertices.size()); ++i) {
        out.indices.push_back(centre);
        out.indices.push_back(i);
        out.indices.push_back(i + 1);
    }
}

void buildImageMesh(const Image& image, LocalMesh& out) {
    // The mesh is replaced, not extended, and stays empty when there is nothing to show.
    out.clear();
    Rect picture = image.drawRect();
    if (image.type != ImageType::Filled || image.fillMethod != FillMethod::Radial360) {
        out.addQuad(image.filledRect(), picture);
        return;
    }
    if (image.fillAmount() <= 0) return;
    addRadialSlice(picture, image.radialStartDegrees(), image.radialSweepDegrees(), out);
}

}  // namespace platform::sdl

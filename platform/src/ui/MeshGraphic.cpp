/*
 * Builds UI meshes from vertices and triangle indices, and rebuilds a graphic's mesh only when it
 * is marked dirty or its object's size has changed. Both reading the mesh and the late update go
 * through the same check.
 */
#include "platform/ui/MeshGraphic.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {

void VertexHelper::addVert(Vec2 position, std::array<std::uint8_t, 4> color, Vec2 uv) {
    mVertices.push_back({position, color, uv});
}

void VertexHelper::addTriangle(int a, int b, int c) {
    mIndices.insert(mIndices.end(), {a, b, c});
}

void VertexHelper::addUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Indices count from the vertices already present: with 8 in the mesh, the quad uses 8, 9, 10
    // and 10, 11, 8.
    const int first = currentVertCount();
    for (const UIVertex& vertex : quad)
        mVertices.push_back(vertex);
    addTriangle(first, first + 1, first + 2);
    addTriangle(first + 2, first + 3, first);
}

std::array<std::uint8_t, 4> toColor32(Color color) {
    auto channel = [](float value) {
        // Clamping comes first so the cast can't overflow; 0.5 gives 127.5, which rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

const VertexHelper& MeshGraphic::mesh() {
    rebuildIfNeeded();
    return mMesh;
}

void MeshGraphic::lateUpdate(float) {
    rebuildIfNeeded();
}

void MeshGraphic::rebuildIfNeeded() {
    const Vec2 size = gameObject() ? gameObject()->size() : Vec2{};
    if (!mIsDirty && size == mBuiltSize) return;
    // Cleared before populating, so a change marked during the build leads to another one.
    mIsDirty = false;
    mBuiltSize = size;
    ++mRebuildCount;
    onPopulateMesh(mMesh);
}

}  // namespace platform

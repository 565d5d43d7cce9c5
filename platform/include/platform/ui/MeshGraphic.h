#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {

// One corner of a widget's own mesh: where it lies in the object's own space (relative to its pivot), its
// colour in 8-bit channels (r, g, b, a) and where it lies on the picture.
struct UIVertex {
    Vec2 position;
    std::array<std::uint8_t, 4> color{255, 255, 255, 255};
    Vec2 uv;
    bool operator==(const UIVertex&) const = default;
};

// The triangles a mesh graphic fills in.
class VertexHelper {
  public:
    void clear() {
        mVertices.clear();
        mIndices.clear();
    }
    int currentVertCount() const { return static_cast<int>(mVertices.size()); }
    void addVert(Vec2 position, std::array<std::uint8_t, 4> color, Vec2 uv = {});
    void addVert(const UIVertex& vertex) { mVertices.push_back(vertex); }
    void addTriangle(int a, int b, int c);
    // Four corners in order around: two triangles (0, 1, 2) and (2, 3, 0) of the vertices added.
    void addUIVertexQuad(const std::array<UIVertex, 4>& quad);
    const std::vector<UIVertex>& vertices() const { return mVertices; }
    const std::vector<int>& indices() const { return mIndices; }

  private:
    std::vector<UIVertex> mVertices;
    std::vector<int> mIndices;
};

// The colour in 8-bit channels, as mesh vertices carry it.
std::array<std::uint8_t, 4> toColor32(Color color);

// A graphic whose subclass fills its own mesh (a chart, a ring). The mesh is rebuilt when marked dirty or
// when the rectangle changed size, at most once a frame: in the frame's late pass, or when the renderer
// asks for it first. Headless runs build it the same way, so tests read the triangles that would be drawn.
class MeshGraphic : public Graphic {
  public:
    void setVerticesDirty() { mIsDirty = true; }
    bool isVerticesDirty() const { return mIsDirty; }
    // The mesh, rebuilt first when needed.
    const VertexHelper& mesh();
    // How often the mesh was built (tests read whether a change rebuilt it).
    int rebuildCount() const { return mRebuildCount; }

  protected:
    // Fills the mesh anew; the subclass clears it first.
    virtual void onPopulateMesh(VertexHelper& mesh) { mesh.clear(); }
    void lateUpdate(float deltaTime) override;

  private:
    void rebuildIfNeeded();

    VertexHelper mMesh;
    bool mIsDirty = true;
    Vec2 mBuiltSize{-1, -1};
    int mRebuildCount = 0;
};

}  // namespace platform

/*
 * Builds a filled polygon as a fan of triangles: one vertex per spoke, then a shared centre at
 * index n. The setters only mark the mesh dirty; onPopulateMesh rebuilds it from the stored
 * values.
 */
#include "MyTrellisRadarChart.h"

#include <algorithm>

#include "TrellisChartGeometry.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

void MyTrellisRadarChart::start() {
    const platform::Vec2 size = gameObject()->size();
    // The value serves as a diameter, since onPopulateMesh halves it: an object of 200 by 120 gets
    // 120, and a value of 1 then scales to 60.
    Radius(std::min(size.x, size.y));
}

void MyTrellisRadarChart::Radius(float radius) {
    mRadius = radius;
    setVerticesDirty();
}

void MyTrellisRadarChart::Rotation(float rotation) {
    mRotation = trellis_chart::Clamp(rotation, 0, 360);
    setVerticesDirty();
}

void MyTrellisRadarChart::onPopulateMesh(platform::VertexHelper& mesh) {
    mesh.clear();
    const int n = static_cast<int>(mListVerticle.size());
    const auto color = platform::toColor32(this->color);
    // With 7 values the step is 51, so the last spoke stands at 306 and the closing sector spans
    // 54 degrees. With none, only the centre is added.
    const int spacing = n > 0 ? 360 / n : 0;
    for (int k = 0; k < n; ++k)
        mesh.addVert(trellis_chart::PointAt(static_cast<float>(k * spacing),
                                            mRadius / 2 * mListVerticle[static_cast<size_t>(k)], mRotation),
                     color);
    mesh.addVert({0, 0}, color);
    // Each sector in both windings, so it shows whichever way the spokes run.
    for (int k = 0; k < n; ++k) {
        mesh.addTriangle(n, k, (k + n - 1) % n);
        mesh.addTriangle(n, k, (k + 1) % n);
    }
}

void MyTrellisRadarChart::visitFields(platform::FieldVisitor& fields) {
    platform::MeshGraphic::visitFields(fields);
    fields.field("mRadius", mRadius);
    fields.field("mRotation", mRotation);
    fields.field("mListVerticle", mListVerticle);
}

/*
 * Builds the chart's mesh as a fan of thin triangles around the centre. The setters store a value
 * and mark the vertices dirty, and onPopulateMesh later draws the whole chart again from the
 * stored values.
 */
#include "MyTrellisPieChart.h"

#include <algorithm>
#include <cmath>

#include "TrellisChartGeometry.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

using platform::Vec2;

void MyTrellisPieChart::start() {
    const Vec2 size = gameObject()->size();
    // Replaces a radius read from the fields with the widget's shorter side.
    Radius(std::min(size.x, size.y));
}

void MyTrellisPieChart::Radius(float radius) {
    mRadius = radius;
    setVerticesDirty();
}

void MyTrellisPieChart::Rotation(float rotation) {
    mRotation = trellis_chart::Clamp(rotation, 0, 360);
    setVerticesDirty();
}

void MyTrellisPieChart::Fill(float fill) {
    mFill = trellis_chart::Clamp(fill, 0, 100);
    setVerticesDirty();
}

void MyTrellisPieChart::Density(float density) {
    mDensity = trellis_chart::Clamp(density, 1, 200);
    setVerticesDirty();
}

void MyTrellisPieChart::IsTransparency(bool isTransparency) {
    mIsTransparency = isTransparency;
    setVerticesDirty();
}

void MyTrellisPieChart::onPopulateMesh(platform::VertexHelper& mesh) {
    mesh.clear();
    if (mListPiece.empty()) return;
    // mRadius holds the full width of the chart: a 200x100 widget stores 100 and draws with a
    // radius of 50.
    const float radius = mRadius / 2;
    const float step = 100 / mDensity;
    const float end = mFill * 3.6f;
    // One step is 100 / mDensity degrees, and the extra step covers the remainder: density 1 gives
    // 4 steps, at 100, 200, 300 and, clamped, 360 degrees.
    const int steps = static_cast<int>(std::floor(mDensity * 3.6f)) + 1;
    size_t piece = 0;
    float pieceStart = 0;
    // Starting at the centre gives the first wedge, at 0 degrees, no area; it only sets the first
    // outer point.
    Vec2 previous{};  // the last wedge's outer point
    auto pieceEnd = [&] { return pieceStart + std::max(0.0f, mListPiece[piece].Value) * 360; };
    auto wedge = [&](float degrees) {
        const Vec2 point = trellis_chart::PointAt(degrees, radius, mRotation);
        const auto color = platform::toColor32(mListPiece[piece].Color);
        const auto centre = mIsTransparency ? std::array<std::uint8_t, 4>{0, 0, 0, 0} : color;
        // Two corners share the centre, so the quad is really a triangle.
        mesh.addUIVertexQuad({platform::UIVertex{previous, color, {}}, platform::UIVertex{point, color, {}},
                              platform::UIVertex{{}, centre, {}}, platform::UIVertex{{}, centre, {}}});
        previous = point;
    };
    for (int i = 0; i <= steps; ++i) {
        const float d = std::clamp(static_cast<float>(i) * step, 0.0f, end);
        // A step may pass several piece ends (pieces narrower than a step): each gets its own wedge.
        while (piece + 1 < mListPiece.size() && d > pieceEnd()) {
            const float boundary = pieceEnd();
            wedge(boundary);
            pieceStart = boundary;
            ++piece;
        }
        wedge(d);
        if (d >= end) break;
    }
}

void MyTrellisPieChart::visitFields(platform::FieldVisitor& fields) {
    platform::MeshGraphic::visitFields(fields);
    fields.field("mRadius", mRadius);
    fields.field("mRotation", mRotation);
    fields.field("mFill", mFill);
    fields.field("mDensity", mDensity);
    fields.field("mIsTransparency", mIsTransparency);
}

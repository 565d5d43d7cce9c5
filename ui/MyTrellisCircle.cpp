#include "MyTrellisCircle.h"

#include <algorithm>
#include <cmath>

#include "TrellisChartGeometry.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

using platform::Vec2;

void MyTrellisCircle::start() {
    const Vec2 size = gameObject()->size();
    Radius(std::min(size.x, size.y));
}

// A disc switched to a ring (or drawn finer) must be drawn again.
void MyTrellisCircle::IsFill(bool isFill) {
    mIsFill = isFill;
    setVerticesDirty();
}

void MyTrellisCircle::Radius(float radius) {
    mRadius = radius;
    setVerticesDirty();
}

void MyTrellisCircle::Thickness(float thickness) {
    mThickness = thickness;
    setVerticesDirty();
}

void MyTrellisCircle::Rotation(float rotation) {
    mRotation = trellis_chart::Clamp(rotation, 0, 360);
    setVerticesDirty();
}

void MyTrellisCircle::Degrees(float degrees) {
    mDegrees = trellis_chart::Clamp(degrees, 0, 360);
    setVerticesDirty();
}

void MyTrellisCircle::Density(float density) {
    mDensity = trellis_chart::Clamp(density, 1, 200);
    setVerticesDirty();
}

void MyTrellisCircle::onPopulateMesh(platform::VertexHelper& mesh) {
    mesh.clear();
    const float outer = mRadius / 2;
    // A ring thicker than its radius is a disc, not a ring crossed over the centre.
    const float inner = std::max(0.0f, outer - mThickness);
    const float step = 100 / mDensity;
    const int steps = static_cast<int>(std::floor(mDensity * 3.6f)) + 1;
    const auto color = platform::toColor32(this->color);
    Vec2 previousOuter{}, previousInner{};
    for (int i = 0; i <= steps; ++i) {
        const float d = std::clamp(static_cast<float>(i) * step, 0.0f, mDegrees);
        const Vec2 outerPoint = trellis_chart::PointAt(d, outer, mRotation);
        const Vec2 innerPoint = mIsFill ? Vec2{} : trellis_chart::PointAt(d, inner, mRotation);
        mesh.addUIVertexQuad({platform::UIVertex{previousOuter, color, {0, 1}},
                              platform::UIVertex{outerPoint, color, {1, 1}},
                              platform::UIVertex{innerPoint, color, {1, 0}},
                              platform::UIVertex{previousInner, color, {0, 0}}});
        previousOuter = outerPoint;
        previousInner = innerPoint;
        if (d >= mDegrees) break;
    }
}

void MyTrellisCircle::visitFields(platform::FieldVisitor& fields) {
    platform::MeshGraphic::visitFields(fields);
    fields.field("mIsFill", mIsFill);
    fields.field("mRadius", mRadius);
    fields.field("mThickness", mThickness);
    fields.field("mRotation", mRotation);
    fields.field("mDegrees", mDegrees);
    fields.field("mDensity", mDensity);
}

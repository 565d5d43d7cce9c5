#pragma once

#include <vector>

#include "platform/ui/MeshGraphic.h"

// A star polygon with one spoke per value, from straight up clockwise; each value scales its spoke's
// length. Spokes stand a whole number of degrees apart (360 / n, truncated).
class MyTrellisRadarChart : public platform::MeshGraphic {
  public:
    float Radius() const { return mRadius; }
    void Radius(float radius);
    float Rotation() const { return mRotation; }
    void Rotation(float rotation);  // clamped to [0, 360]
    std::vector<float>& Verticles() { return mListVerticle; }
    // Draws the spokes again after the values were changed.
    void Refresh() { setVerticesDirty(); }

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void start() override;
    void onPopulateMesh(platform::VertexHelper& mesh) override;

  private:
    float mRadius = 100;
    float mRotation = 0;
    std::vector<float> mListVerticle = std::vector<float>(6, 1.0f);
};

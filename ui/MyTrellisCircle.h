#pragma once

#include "platform/ui/MeshGraphic.h"

// A disc or a ring, whole or as an arc from straight up clockwise, in the graphic's colour. `Radius` holds
// the diameter (set to the rectangle's smaller side at start); `Density` is steps per 100 degrees.
class MyTrellisCircle : public platform::MeshGraphic {
  public:
    bool IsFill() const { return mIsFill; }
    void IsFill(bool isFill);
    float Radius() const { return mRadius; }
    void Radius(float radius);
    float Thickness() const { return mThickness; }
    void Thickness(float thickness);
    float Rotation() const { return mRotation; }
    void Rotation(float rotation);  // clamped to [0, 360]
    float Degrees() const { return mDegrees; }
    void Degrees(float degrees);  // clamped to [0, 360]
    float Density() const { return mDensity; }
    void Density(float density);  // clamped to [1, 200]

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void start() override;
    void onPopulateMesh(platform::VertexHelper& mesh) override;

  private:
    bool mIsFill = true;
    float mRadius = 100;
    float mThickness = 3;
    float mRotation = 0;
    float mDegrees = 360;
    float mDensity = 100;
};

#pragma once

#include <vector>

#include "platform/ui/MeshGraphic.h"

// Coloured wedges by value from straight up clockwise, each piece a share of the full turn; `Fill` (a
// percentage) cuts the chart short, and with transparency each wedge fades out towards the centre.
class MyTrellisPieChart : public platform::MeshGraphic {
  public:
    struct Piece {
        float Value = 0;  // share of the full turn; below 0 counts as 0
        platform::Color Color;
    };

    float Radius() const { return mRadius; }
    void Radius(float radius);
    float Rotation() const { return mRotation; }
    void Rotation(float rotation);  // clamped to [0, 360]
    float Fill() const { return mFill; }
    void Fill(float fill);  // clamped to [0, 100]
    float Density() const { return mDensity; }
    void Density(float density);  // clamped to [1, 200]
    bool IsTransparency() const { return mIsTransparency; }
    void IsTransparency(bool isTransparency);
    std::vector<Piece>& Pieces() { return mListPiece; }
    // Draws the pieces again after they were changed.
    void Refresh() { setVerticesDirty(); }

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void start() override;
    void onPopulateMesh(platform::VertexHelper& mesh) override;

  private:
    float mRadius = 100;
    float mRotation = 0;
    float mFill = 100;
    float mDensity = 100;
    bool mIsTransparency = false;
    std::vector<Piece> mListPiece{{0.3f, {1, 0, 0, 1}}, {0.4f, {0, 1, 0, 1}}, {0.3f, {0, 0, 1, 1}}};
};

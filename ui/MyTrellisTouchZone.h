#pragma once

#include "platform/ui/MeshGraphic.h"

// A widget graphic that draws nothing and still catches touches: an invisible tap area over a picture
// or a gap between widgets. Its mesh is always empty.
class MyTrellisTouchZone : public platform::MeshGraphic {
  protected:
    void onPopulateMesh(platform::VertexHelper& mesh) override { mesh.clear(); }
};

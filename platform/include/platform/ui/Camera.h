#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// The view the screen is drawn from. Screen-overlay canvases are drawn over whatever the cameras show,
// so the interface's camera ("UICamera") clears nothing and only has to exist; the renderer clears with
// the background colour for a camera that asks for it and draws the layers named in its mask.
class Camera : public Component {
  public:
    enum class ClearFlags { Nothing = 0, SolidColor = 1 };

    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color::black();
    std::vector<std::string> cullingMask{"Default", "UI"};  // the layers it draws
    float depth = 0;                                        // cameras draw in rising depth

    bool drawsLayer(std::string_view layer) const;

    void visitFields(FieldVisitor& fields) override;
};

}  // namespace platform

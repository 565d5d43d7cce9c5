#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Alignment.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// Building blocks of the overlays' built-in templates, used when no authored template can be had.
namespace trellis_template {

// A widget named `name` under `parent` (a root object when none) with that layout, kept where the layout
// puts it.
platform::GameObject* Widget(platform::GameObject* parent, const std::string& name,
                             const platform::RectLayout& layout);
// Anchors at both ends of both axes with the given margins (left, right, top, bottom).
platform::RectLayout Stretched(float left = 0, float right = 0, float top = 0, float bottom = 0);
// A fixed size, centred on the parent, moved by `offset`.
platform::RectLayout Centred(platform::Vec2 size, platform::Vec2 offset = {});
// An image that does not catch touches.
platform::Image* AddImage(platform::GameObject* object, platform::Color color);
// A label in the built-in font at size 40 that wraps horizontally and overflows vertically, and does not
// catch touches.
platform::Text* AddText(platform::GameObject* object, const std::string& text, platform::Color color,
                        platform::Alignment alignment = platform::Alignment::MiddleCenter);

}  // namespace trellis_template

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A picture file. The renderer uploads it on first draw; headless runs only read its size.
struct Texture {
    std::string path;  // resource path, without extension
    std::filesystem::path file;
    int width = 0;
    int height = 0;
};

// A picture to draw: a texture, or a part of one.
struct Sprite {
    std::string name;  // the file name without folders ("img_ace_HEARTS")
    std::string path;  // resource path
    std::shared_ptr<const Texture> texture;
    Rect rect;  // in texture pixels, origin bottom left
    Vec2 size() const { return rect.size(); }
};

// A named draw effect ("Materials/MyDarkening" darkens; "Materials/MyGrayscale" turns grey), with free
// properties for effects that need them (the alpha mask).
struct Material {
    std::string name;
    std::string path;
    DrawEffect effect = DrawEffect::None;
    nlohmann::json properties = nlohmann::json::object();
};

}  // namespace platform

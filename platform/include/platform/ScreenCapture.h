#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A backend that can write the screen, as it was drawn last, to a PNG file. The world knows the one in
// use (World::screenCapture); headless runs have none.
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    virtual bool savePng(const std::filesystem::path& file, std::string* error = nullptr) const = 0;
};

}  // namespace platform

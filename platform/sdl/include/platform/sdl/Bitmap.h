#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

// One pixel: red, green, blue, alpha, each 0-255.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A picture in memory, rows from the top like the picture file: what a screenshot captured, or what a
// test draws to load as a sprite.
class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba fill = {});

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool empty() const { return mWidth == 0 || mHeight == 0; }
    // (0, 0) is the top-left pixel. Outside the picture: a transparent black pixel.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba color);
    void fillRect(int x, int y, int width, int height, Rgba color);
    // Four bytes a pixel, red first.
    const std::vector<std::uint8_t>& bytes() const { return mBytes; }
    std::vector<std::uint8_t>& bytes() { return mBytes; }

  private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint8_t> mBytes;
};

// Pictures wider or taller than this are refused rather than filling the memory.
constexpr std::uint32_t kLargestPicture = 16384;

bool savePng(const Bitmap& bitmap, const std::filesystem::path& file, std::string* error = nullptr);
// The picture in a PNG file; nothing, with the reason in `error`, for a missing, cut-short or foreign
// file. Nothing is printed.
std::optional<Bitmap> loadPng(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace platform::sdl

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "FontLibrary.h"
#include "SdlHandles.h"

namespace platform::sdl {

// Lines of text rendered once in white (the draw tints them) and kept while they are on screen, by font
// file, size in pixels and text.
class TextCache {
  public:
    // A line not drawn for this many frames is freed (a counter that changes every frame leaves no trail).
    static constexpr std::uint64_t kLifetimeFrames = 120;

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : mRenderer(renderer), mFonts(fonts) {}

    struct Line {
        SDL_Texture* texture = nullptr;  // nullptr for an empty line or when the font is missing
        int width = 0, height = 0;
    };
    Line line(const std::filesystem::path& fontFile, int pixelSize, std::string_view text);

    void endFrame();
    size_t size() const { return mLines.size(); }

  private:
    struct Rendered {
        SdlPtr<SDL_Texture> texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, std::string>;

    SDL_Renderer* mRenderer;
    FontLibrary& mFonts;
    std::map<Key, Rendered, std::less<>> mLines;
    std::uint64_t mFrame = 0;
};

}  // namespace platform::sdl

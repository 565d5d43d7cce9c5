#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "SdlHandles.h"

namespace platform::sdl {

// For the software renderer: turned pictures drawn once into a texture of their bounding box, then
// copied upright every frame. SDL's software renderer fills a textured triangle many times slower than
// it copies a rectangle, and a card turned on the discard pile stays put frame after frame.
//
// A raster is looked up by its source texture, its triangles relative to the box's whole-pixel corner
// and their colours, so a copy lands on the pixels the triangles would have covered, with smoothed edges.
// Rasters are keyed by the source texture's address, so they go before their source can (see TintCache).
class RasterCache {
  public:
    static constexpr std::uint64_t kLifetimeFrames = 60;
    static constexpr int kRastersPerFrame = 8;  // in a window; offscreen pictures make all they need
    static constexpr int kLargestSide = 512;    // bigger shapes are drawn as triangles every frame
    static constexpr int kSamples = 2;          // pixels drawn across and down for each pixel kept

    RasterCache(SDL_Renderer* renderer, bool interactive)
        : mRenderer(renderer),
          mRastersPerFrame(interactive ? kRastersPerFrame : std::numeric_limits<int>::max()),
          mBudget(mRastersPerFrame) {}

    struct Raster {
        SDL_Texture* texture;
        SDL_Rect target;  // where it goes, in whole pixels
    };
    std::optional<Raster> rasterize(SDL_Texture* source, const SDL_Vertex* vertices, int vertexCount,
                                    const int* indices, int indexCount);
    void endFrame();
    size_t size() const { return mRasters.size(); }

  private:
    SdlPtr<SDL_Texture> draw(SDL_Texture* source, const std::vector<SDL_Vertex>& vertices, const int* indices,
                             int indexCount, int width, int height);

    struct Entry {
        SDL_Texture* source = nullptr;
        std::vector<SDL_Vertex> vertices;  // relative to the box's corner
        std::vector<int> indices;
        SdlPtr<SDL_Texture> texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* mRenderer;
    std::unordered_map<std::uint64_t, Entry> mRasters;
    std::uint64_t mFrame = 0;
    int mRastersPerFrame;
    int mBudget;
};

}  // namespace platform::sdl

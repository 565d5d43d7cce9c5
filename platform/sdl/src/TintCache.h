#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

#include "SdlHandles.h"

namespace platform::sdl {

// For the software renderer: copies of textures with a colour already multiplied in. SDL's software
// renderer draws a tinted or faded texture on a path several times slower than a plain one, and a table
// has a tinted shadow under every card, so each (texture, part, colour) is tinted once and then drawn
// plainly.
//
// Copies are keyed by the source texture's address, so they must go before the source can: a copy not
// drawn for kLifetimeFrames is freed, fewer frames than the texture and text caches keep an undrawn source
// (a copy is only drawn together with its source, so its source is never older than it).
class TintCache {
  public:
    static constexpr std::uint64_t kLifetimeFrames = 60;
    // Copies made per frame in a window; past that (a fade animating many graphics) draws tint the slow way.
    static constexpr int kCopiesPerFrame = 24;

    TintCache(SDL_Renderer* renderer, bool interactive)
        : mRenderer(renderer),
          mCopiesPerFrame(interactive ? kCopiesPerFrame : std::numeric_limits<int>::max()),
          mBudget(mCopiesPerFrame) {}

    // The part of `source` in `color`, as a texture of the part's size; nullptr when over the budget.
    SDL_Texture* tinted(SDL_Texture* source, const SDL_Rect& part, SDL_Color color);
    void endFrame();
    size_t size() const { return mCopies.size(); }

  private:
    struct Copy {
        SdlPtr<SDL_Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::tuple<SDL_Texture*, int, int, int, int, std::uint32_t>;

    SDL_Renderer* mRenderer;
    std::map<Key, Copy> mCopies;
    std::uint64_t mFrame = 0;
    int mCopiesPerFrame;
    int mBudget;
};

}  // namespace platform::sdl

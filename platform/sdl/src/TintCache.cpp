/*
 * Serves tinted copies from a map and, on a miss, renders one into a target texture while the
 * frame's budget lasts. A hit stamps the copy with the current frame. endFrame advances that
 * count, refills the budget and drops stale copies.
 */
#include "TintCache.h"

namespace platform::sdl {

SDL_Texture* TintCache::tinted(SDL_Texture* source, const SDL_Rect& part, SDL_Color color) {
    // Red 255, green 128, blue 0, alpha 64 pack to 0xFF800040, so colours differing only in alpha
    // get separate copies.
    std::uint32_t packed = static_cast<std::uint32_t>(color.r) << 24 |
                           static_cast<std::uint32_t>(color.g) << 16 |
                           static_cast<std::uint32_t>(color.b) << 8 | color.a;
    Key key{source, part.x, part.y, part.w, part.h, packed};
    auto found = mCopies.find(key);
    if (found != mCopies.end()) {
        found->second.lastUsed = mFrame;
        return found->second.texture.get();
    }
    if (mBudget <= 0) return nullptr;
    --mBudget;
    SdlPtr<SDL_Texture> copy(
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, part.w, part.h));
    if (!copy) return nullptr;
    // Copied without blending, the colour multiplies the pixels (alpha included) and nothing else mixes in.
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    SDL_SetRenderTarget(mRenderer, copy.get());
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // The source's own settings are saved and put back afterwards, so later draws of it look
    // unchanged.
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(source, color.a);
    // Overwrites the whole target one to one, so its undefined initial contents need no clearing.
    SDL_RenderCopy(mRenderer, source, &part, nullptr);
    SDL_SetRenderTarget(mRenderer, previous);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    SDL_Texture* raw = copy.get();
    mCopies.emplace(key, Copy{std::move(copy), mFrame});
    return raw;
}

void TintCache::endFrame() {
    ++mFrame;
    mBudget = mCopiesPerFrame;
    // A copy last used in frame 10 survives at frame 70 and goes at 71.
    std::erase_if(mCopies,
                  [this](const auto& entry) { return mFrame - entry.second.lastUsed > kLifetimeFrames; });
}

}  // namespace platform::sdl

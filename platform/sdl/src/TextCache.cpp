/*
 * Renders a line of text on its first request and returns the stored texture afterwards. line()
 * stamps each use with the frame counter; endFrame() advances that counter and frees stale lines,
 * so returned pointers must not be kept across frames.
 */
#include "TextCache.h"

namespace platform::sdl {

TextCache::Line TextCache::line(const std::filesystem::path& fontFile, int pixelSize, std::string_view text) {
    if (text.empty() || fontFile.empty()) return {};
    Key key{fontFile.string(), pixelSize, std::string(text)};
    auto found = mLines.find(key);
    if (found == mLines.end()) {
        // A missing font or failed rendering is stored as well, with a null texture, so it is not
        // tried again on every request.
        Rendered rendered;
        if (TTF_Font* font = mFonts.open(fontFile, pixelSize)) {
            // Uses the key's copy because a string_view need not end in a null byte.
            SdlPtr<SDL_Surface> surface(
                TTF_RenderUTF8_Blended(font, std::get<2>(key).c_str(), {255, 255, 255, 255}));
            if (surface) {
                rendered.texture.reset(SDL_CreateTextureFromSurface(mRenderer, surface.get()));
                rendered.width = surface->w;
                rendered.height = surface->h;
                if (rendered.texture) SDL_SetTextureBlendMode(rendered.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        found = mLines.emplace(std::move(key), std::move(rendered)).first;
    }
    found->second.lastUsed = mFrame;
    return {found->second.texture.get(), found->second.width, found->second.height};
}

void TextCache::endFrame() {
    ++mFrame;
    // A line used this frame has age 1 here, so it goes at the 121st endFrame() after its last
    // use.
    std::erase_if(mLines,
                  [this](const auto& entry) { return mFrame - entry.second.lastUsed > kLifetimeFrames; });
}

}  // namespace platform::sdl

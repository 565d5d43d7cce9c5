#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform::sdl {

// Owning pointers for SDL objects, each freed with its own function.
struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// Four bytes a pixel in memory order red, green, blue, alpha, whatever the machine's byte order.
constexpr Uint32 kRgbaFormat = SDL_PIXELFORMAT_RGBA32;

// The picture as straight RGBA pixels, or nullptr (with SDL's error set).
inline SdlPtr<SDL_Surface> toRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == kRgbaFormat) return SdlPtr<SDL_Surface>(SDL_DuplicateSurface(surface));
    return SdlPtr<SDL_Surface>(SDL_ConvertSurfaceFormat(surface, kRgbaFormat, 0));
}

}  // namespace platform::sdl

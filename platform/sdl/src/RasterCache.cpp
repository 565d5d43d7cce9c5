/*
 * Keeps turned shapes as ready-made textures. rasterize() reduces a shape to its whole-pixel box
 * and the triangles relative to it, hashes them with the source, and either reuses a stored
 * texture or has draw() make one within the frame's budget. An empty result tells the caller to
 * draw the triangles itself. endFrame() has to run once a frame, because it renews the budget and
 * drops rasters that are no longer used.
 */
#include "RasterCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TextureCache.h"

namespace platform::sdl {

namespace {
// Multiplying after each value makes the order count, so the same numbers in another order
// normally give another hash.
void mix(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value;
    hash *= 0x100000001b3ULL;
}

// Comparing bits keeps same() in step with the hash: 0.0 and -0.0 count as different, and a NaN
// equals itself.
std::uint64_t bitsOf(float value) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return bitsOf(a.position.x) == bitsOf(b.position.x) && bitsOf(a.position.y) == bitsOf(b.position.y) &&
           bitsOf(a.tex_coord.x) == bitsOf(b.tex_coord.x) && bitsOf(a.tex_coord.y) == bitsOf(b.tex_coord.y) &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
           a.color.a == b.color.a;
}
}  // namespace

std::optional<RasterCache::Raster> RasterCache::rasterize(SDL_Texture* source, const SDL_Vertex* vertices,
                                                          int vertexCount, const int* indices,
                                                          int indexCount) {
    if (vertexCount < 3 || indexCount < 3) return std::nullopt;
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (int i = 1; i < vertexCount; ++i) {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y);
        bottom = std::max(bottom, vertices[i].position.y);
    }
    // Rounded outwards to cover every pixel touched: from 10.3 to 20.2 gives x 10 and width 11.
    // Floor also takes -0.5 to -1, where a plain cast would give 0.
    SDL_Rect box{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)), 0, 0};
    box.w = static_cast<int>(std::ceil(right)) - box.x;
    box.h = static_cast<int>(std::ceil(bottom)) - box.y;
    if (box.w < 1 || box.h < 1 || box.w > kLargestSide || box.h > kLargestSide) return std::nullopt;

    std::vector<SDL_Vertex> relative(vertices, vertices + vertexCount);
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    mix(hash, reinterpret_cast<std::uintptr_t>(source));
    for (SDL_Vertex& vertex : relative) {
        // Only whole pixels are taken off, so the fraction stays. A shape moved from 10.25 to
        // 40.25 finds its raster again, while one moved to 40.5 needs a new one, as its edges fall
        // differently.
        vertex.position.x -= static_cast<float>(box.x);
        vertex.position.y -= static_cast<float>(box.y);
        mix(hash, bitsOf(vertex.position.x) << 32 | bitsOf(vertex.position.y));
        mix(hash, bitsOf(vertex.tex_coord.x) << 32 | bitsOf(vertex.tex_coord.y));
        mix(hash, static_cast<std::uint64_t>(vertex.color.r) << 24 |
                      static_cast<std::uint64_t>(vertex.color.g) << 16 |
                      static_cast<std::uint64_t>(vertex.color.b) << 8 | vertex.color.a);
    }
    for (int i = 0; i < indexCount; ++i)
        mix(hash, static_cast<std::uint64_t>(indices[i]));

    auto found = mRasters.find(hash);
    if (found != mRasters.end()) {
        Entry& entry = found->second;
        // The hash only finds a candidate, so everything is compared. The vertex counts have to be
        // checked before the last std::equal, which is given no end for the stored list.
        bool match = entry.source == source && entry.vertices.size() == relative.size() &&
                     std::equal(entry.indices.begin(), entry.indices.end(), indices, indices + indexCount) &&
                     entry.indices.size() == static_cast<size_t>(indexCount) &&
                     std::equal(relative.begin(), relative.end(), entry.vertices.begin(), same);
        if (!match) return std::nullopt;  // another shape with the same fingerprint: drawn directly
        entry.lastUsed = mFrame;
        // The size is the stored one, but the corner is this call's, so one raster serves the
        // shape wherever it stands.
        return Raster{entry.texture.get(), {box.x, box.y, entry.width, entry.height}};
    }
    // Reuse costs nothing. The budget counts attempts to draw, even those that fail, which limits
    // the time one frame can spend here.
    if (mBudget <= 0) return std::nullopt;
    --mBudget;

    SdlPtr<SDL_Texture> texture = draw(source, relative, indices, indexCount, box.w, box.h);
    if (!texture) return std::nullopt;

    // Stored only after drawing succeeded, so a shape that failed is tried again when it is next
    // asked for.
    Entry& entry = mRasters[hash];
    entry.source = source;
    entry.vertices = std::move(relative);
    entry.indices.assign(indices, indices + indexCount);
    entry.texture = std::move(texture);
    entry.width = box.w;
    entry.height = box.h;
    entry.lastUsed = mFrame;
    return Raster{entry.texture.get(), box};
}

SdlPtr<SDL_Texture> RasterCache::draw(SDL_Texture* source, const std::vector<SDL_Vertex>& vertices,
                                      const int* indices, int indexCount, int width, int height) {
    // Drawn at kSamples times the size and averaged down, so the edges come out smooth (the software
    // renderer draws triangles with hard edges).
    std::vector<SDL_Vertex> enlarged = vertices;
    for (SDL_Vertex& vertex : enlarged) {
        vertex.position.x *= kSamples;
        vertex.position.y *= kSamples;
    }
    SdlPtr<SDL_Texture> canvas(SDL_CreateTexture(
        mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width * kSamples, height * kSamples));
    SdlPtr<SDL_Surface> pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width * kSamples, height * kSamples, 32, kRgbaFormat));
    // Checked before any renderer state is touched, so there is nothing to put back yet.
    if (!canvas || !pixels) return nullptr;
    // The caller's target is kept and set again before the later returns; otherwise the rest of
    // the scene would land on this canvas.
    SDL_Texture* previous = SDL_GetRenderTarget(mRenderer);
    SDL_SetRenderTarget(mRenderer, canvas.get());
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    // Unblended, the triangles' own pixels land as they are (one shape's triangles never overlap); the
    // copy is blended onto the scene later, as the triangles would have been.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (source) {
        SDL_GetTextureBlendMode(source, &blend);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
    }
    SDL_RenderGeometry(mRenderer, source, enlarged.data(), static_cast<int>(enlarged.size()), indices,
                       indexCount);
    // Reads from the current render target, so it has to come before the old target is set again.
    int read = SDL_RenderReadPixels(mRenderer, nullptr, kRgbaFormat, pixels->pixels, pixels->pitch);
    if (source) SDL_SetTextureBlendMode(source, blend);
    SDL_SetRenderTarget(mRenderer, previous);
    if (read != 0) return nullptr;

    SdlPtr<SDL_Surface> shrunk = shrinkPicture(pixels.get(), width, height);
    SdlPtr<SDL_Surface> native(shrunk ? SDL_ConvertSurfaceFormat(shrunk.get(), SDL_PIXELFORMAT_ARGB8888, 0)
                                      : nullptr);
    SdlPtr<SDL_Texture> texture(native ? SDL_CreateTextureFromSurface(mRenderer, native.get()) : nullptr);
    // The box has empty corners and soft edges, so the scene must show through them.
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// A raster last used in frame 100 survives the step to 160 (a difference of 60) and is dropped at
// 161.
void RasterCache::endFrame() {
    ++mFrame;
    mBudget = mRastersPerFrame;
    std::erase_if(mRasters,
                  [this](const auto& entry) { return mFrame - entry.second.lastUsed > kLifetimeFrames; });
}

}  // namespace platform::sdl

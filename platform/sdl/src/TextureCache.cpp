/*
 * Loads PNG pictures, makes scaled, grey and masked copies of them and uploads these as SDL
 * textures. entry() loads a picture once and keeps its pixels beside its full-size texture; pick()
 * chooses a copy for the drawn size, making it from those pixels when needed, and masked() stores
 * cut-out copies under keys of their own. Textures are made through upload(), which also records a
 * large opaque rectangle where it finds one. The cache owns the textures and callers get raw
 * pointers, so endFrame() belongs after the frame's drawing: it may free copies, and it renews the
 * budget for exact-size ones.
 */
#include "TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Log.h"
#include "platform/sdl/Bitmap.h"

namespace platform::sdl {

namespace {
// One source pixel's share in a target pixel. The weights of one target pixel add up to 1, apart
// from rounding.
struct Tap {
    int source;
    float weight;
};

// For each target pixel along one axis, the source pixels it covers and how much of each.
std::vector<std::vector<Tap>> coverage(int sourceLength, int targetLength) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(targetLength));
    // Shrinking 5 pixels to 2 gives a ratio of 2.5: target 0 covers 0 to 2.5 and takes sources 0,
    // 1, 2 with weights 0.4, 0.4, 0.2; target 1 takes sources 2, 3, 4 with 0.2, 0.4, 0.4.
    float ratio = static_cast<float>(sourceLength) / static_cast<float>(targetLength);
    for (int target = 0; target < targetLength; ++target) {
        float start = static_cast<float>(target) * ratio, end = start + ratio;
        int first = static_cast<int>(std::floor(start));
        // The min keeps the index inside the picture if float rounding puts `end` slightly past
        // the last source pixel.
        int last = std::min(sourceLength - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int source = first; source <= last; ++source) {
            float covered =
                std::min(end, static_cast<float>(source + 1)) - std::max(start, static_cast<float>(source));
            if (covered > 0) taps[static_cast<size_t>(target)].push_back({source, covered / ratio});
        }
    }
    return taps;
}

// Needs a surface of four bytes a pixel with alpha last, as kRgbaFormat has, and coordinates
// inside it: nothing is checked here.
const Uint8* pixelAt(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch + x * 4;
}

SdlPtr<SDL_Surface> surfaceOf(const Bitmap& pixels) {
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, pixels.width(), pixels.height(), 32, kRgbaFormat));
    if (!surface) return nullptr;
    auto rowBytes = static_cast<size_t>(pixels.width()) * 4;
    // Copied row by row because the surface's pitch may be larger than the packed rows of the
    // bitmap.
    for (int row = 0; row < pixels.height(); ++row)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(row) * surface->pitch,
                    &pixels.bytes()[static_cast<size_t>(row) * rowBytes], rowBytes);
    return surface;
}

bool isOpaque(SDL_Surface* picture) {
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x)
            if (pixelAt(picture, x, y)[3] != 255) return false;
    return true;
}
}  // namespace

// Area-averages an RGBA picture down in two passes, across and then down, which costs far less
// than visiting the whole source block for each target pixel. Returns nullptr for a size below 1,
// for one larger than the picture on either axis, or when SDL cannot make the surface.
SdlPtr<SDL_Surface> shrinkPicture(SDL_Surface* picture, int width, int height) {
    if (width < 1 || height < 1 || width > picture->w || height > picture->h) return nullptr;
    SdlPtr<SDL_Surface> result(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kRgbaFormat));
    if (!result) return nullptr;
    auto columns = coverage(picture->w, width);
    auto rows = coverage(picture->h, height);
    // Rows first: each source row shrunk across, as alpha-weighted colour sums.
    std::vector<float> across(static_cast<size_t>(width) * static_cast<size_t>(picture->h) * 4);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& tap : columns[static_cast<size_t>(x)]) {
                const Uint8* p = pixelAt(picture, tap.source, y);
                // Colour counts by its alpha, so clear pixels do not darken edges. An opaque red
                // and a clear black pixel merged into one give red 127.5 and alpha 0.5; the
                // division at the end restores red 255, with alpha 128.
                float alpha = p[3] / 255.0f * tap.weight;
                sum[0] += p[0] * alpha;
                sum[1] += p[1] * alpha;
                sum[2] += p[2] * alpha;
                sum[3] += alpha;
            }
            std::copy(
                sum, sum + 4,
                &across[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]);
        }
    // Then down the columns. The sums already carry their alpha weighting, so here they are scaled
    // by the row weights alone.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (const Tap& tap : rows[static_cast<size_t>(y)]) {
                const float* p = &across[(static_cast<size_t>(tap.source) * static_cast<size_t>(width) +
                                          static_cast<size_t>(x)) *
                                         4];
                for (int channel = 0; channel < 4; ++channel)
                    sum[channel] += p[channel] * tap.weight;
            }
            Uint8* out =
                static_cast<Uint8*>(result->pixels) + static_cast<ptrdiff_t>(y) * result->pitch + x * 4;
            float alpha = sum[3];
            // Dividing by alpha turns the weighted sums back into straight colour. A fully clear
            // pixel has no colour to restore and becomes black, which also avoids dividing by
            // zero.
            for (int channel = 0; channel < 3; ++channel)
                out[channel] =
                    alpha > 0 ? static_cast<Uint8>(std::clamp(sum[channel] / alpha + 0.5f, 0.0f, 255.0f)) : 0;
            out[3] = static_cast<Uint8>(std::clamp(alpha * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    return result;
}

SdlPtr<SDL_Surface> greyPicture(SDL_Surface* picture) {
    SdlPtr<SDL_Surface> result(SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32, kRgbaFormat));
    if (!result) return nullptr;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const Uint8* in = pixelAt(picture, x, y);
            Uint8* out =
                static_cast<Uint8*>(result->pixels) + static_cast<ptrdiff_t>(y) * result->pitch + x * 4;
            // Weighted by how bright each channel looks: (200, 100, 50) gives 59.8 + 58.7 + 5.7 =
            // 124.2, stored as 124. The weights add up to 1, so white stays white.
            auto grey = static_cast<Uint8>(
                std::clamp(0.299f * in[0] + 0.587f * in[1] + 0.114f * in[2] + 0.5f, 0.0f, 255.0f));
            out[0] = out[1] = out[2] = grey;
            out[3] = in[3];
        }
    return result;
}

// Multiplies the picture's alpha by the mask's, sampled at the nearest mask pixel. `part` is the
// shown part of the picture as x, y, width and height fractions with y up; `values` places the
// mask on that part. Without a picture the result is white in the mask's size, so `mask` must not
// be null.
SdlPtr<SDL_Surface> maskedPicture(SDL_Surface* picture, SDL_Surface* mask, const MaskValues& values,
                                  const float part[4]) {
    const int width = picture ? picture->w : mask->w, height = picture ? picture->h : mask->h;
    SdlPtr<SDL_Surface> result(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kRgbaFormat));
    if (!result) return nullptr;
    const float spanX = values.max.x - values.min.x, spanY = values.max.y - values.min.y;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            static const Uint8 kWhite[4] = {255, 255, 255, 255};
            const Uint8* in = picture ? pixelAt(picture, x, y) : kWhite;
            Uint8* out =
                static_cast<Uint8*>(result->pixels) + static_cast<ptrdiff_t>(y) * result->pitch + x * 4;
            // The pixel's place on the shown part, from its lower-left corner.
            const float u = ((static_cast<float>(x) + 0.5f) / static_cast<float>(width) - part[0]) / part[2];
            const float v =
                (1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(height) - part[1]) / part[3];
            // A mask without extent on an axis gets -1, which counts as outside and avoids
            // dividing by zero.
            const float mu = spanX > 0 ? (u - values.min.x) / spanX : -1;
            const float mv = spanY > 0 ? (v - values.min.y) / spanY : -1;
            float cut = 0;
            if (mu >= 0 && mu < 1 && mv >= 0 && mv < 1) {
                const int mx = std::min(mask->w - 1, static_cast<int>(mu * static_cast<float>(mask->w)));
                // Surface rows run downwards while mv runs upwards, hence 1 - mv. At mv = 0 that
                // gives mask->h, one row too far, and the min brings it back to the last row.
                const int my =
                    std::min(mask->h - 1, static_cast<int>((1 - mv) * static_cast<float>(mask->h)));
                cut = pixelAt(mask, mx, my)[3] / 255.0f;
            }
            // Flipping comes after the range test, so everything outside the mask is kept whole
            // instead of being cut away.
            if (values.flip) cut = 1 - cut;
            std::copy(in, in + 3, out);
            out[3] = static_cast<Uint8>(std::lround(static_cast<float>(in[3]) * cut));
        }
    return result;
}

// Outside a window the budget is practically unlimited, so each frame can have its exact copies at
// once. mExactBudget starts from mExactCopiesPerFrame, so that member has to be declared before
// it.
TextureCache::TextureCache(SDL_Renderer* renderer, bool software, bool interactive)
    : mRenderer(renderer),
      mSoftware(software),
      mExactCopiesPerFrame(interactive ? kExactCopiesPerFrame : std::numeric_limits<int>::max()),
      mExactBudget(mExactCopiesPerFrame) {}

TextureCache::~TextureCache() = default;

SdlPtr<SDL_Texture> TextureCache::upload(SDL_Surface* surface) {
    // In the renderer's own pixel format, so drawing does not convert every pixel every frame.
    SDL_RendererInfo info{};
    SdlPtr<SDL_Surface> native;
    // If the conversion fails, `native` stays empty and the original surface is uploaded instead.
    if (SDL_GetRendererInfo(mRenderer, &info) == 0 && info.num_texture_formats > 0 &&
        info.texture_formats[0] != surface->format->format)
        native.reset(SDL_ConvertSurfaceFormat(surface, info.texture_formats[0], 0));
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(mRenderer, native ? native.get() : surface));
    if (texture) {
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        // Measured on the RGBA surface, not on `native`, whose byte layout may differ from what
        // pixelAt() reads. The rectangle is in this texture's own pixels, so each scaled copy has
        // its own.
        if (std::optional<SDL_Rect> core = opaqueCore(surface)) mOpaqueCores[texture.get()] = *core;
    }
    return texture;
}

std::optional<SDL_Rect> TextureCache::opaqueCore(SDL_Surface* picture) {
    // The longest opaque run of the middle row, grown up and down while the rows stay opaque across it:
    // a card inside its rounded corners and soft edge.
    int middle = picture->h / 2, left = 0, right = 0;
    // Runs one step past the last column so that a run touching the right edge is closed too. With
    // alphas 0, 255, 255, 0 the run closes at x = 3 and gives left 1, right 3; `right` is
    // exclusive.
    for (int x = 0, start = 0; x <= picture->w; ++x) {
        if (x < picture->w && pixelAt(picture, x, middle)[3] == 255) continue;
        if (x - start > right - left) {
            left = start;
            right = x;
        }
        start = x + 1;
    }
    auto opaqueRow = [&](int y) {
        for (int x = left; x < right; ++x)
            if (pixelAt(picture, x, y)[3] != 255) return false;
        return true;
    };
    int top = middle, bottom = middle + 1;
    while (top > 0 && opaqueRow(top - 1))
        --top;
    while (bottom < picture->h && opaqueRow(bottom))
        ++bottom;
    // Keeps a core of at least a quarter of the picture: in 10 x 10, a 5 x 5 core stays and a 4 x
    // 6 one is dropped. A middle row without opaque pixels has zero width and is dropped here as
    // well.
    if ((right - left) * (bottom - top) * 4 < picture->w * picture->h) return std::nullopt;  // not worth it
    return SDL_Rect{left, top, right - left, bottom - top};
}

// Empty for an unknown texture as well as for one whose core was too small to record.
std::optional<SDL_Rect> TextureCache::opaqueCore(SDL_Texture* texture) const {
    auto found = mOpaqueCores.find(texture);
    if (found == mOpaqueCores.end()) return std::nullopt;
    return found->second;
}

// Returns the stored picture, loading it on first use. The entry is added before loading, so a
// failure is remembered and the file is not read again on every draw. Unless `failed` is set,
// `picture` and the first halving both exist, and the other methods rely on that.
TextureCache::Entry& TextureCache::entry(const std::filesystem::path& file, bool greyscale) {
    auto key = std::make_pair(file.string(), greyscale);
    auto found = mEntries.find(key);
    if (found != mEntries.end()) return found->second;
    Entry& created = mEntries[key];
    std::string reason;
    if (greyscale) {
        // This nested call may add a second entry while `created` is still referenced, so mEntries
        // must be a container whose references survive insertion.
        Entry& colour = entry(file, false);
        if (colour.failed) {
            created.failed = true;  // the colour picture said why
            return created;
        }
        created.picture = greyPicture(colour.picture.get());
        created.opaque = colour.opaque;
    } else if (std::optional<Bitmap> pixels = loadPng(file, &reason)) {
        created.picture = surfaceOf(*pixels);
        if (created.picture) created.opaque = isOpaque(created.picture.get());
    }
    // Level 0 of the halvings is the full-size picture.
    if (created.picture) created.halvings.push_back(upload(created.picture.get()));
    if (!created.picture || !created.halvings.front()) {
        created.failed = true;
        if (reason.empty()) reason = SDL_GetError();
        log::warningOnce(log::message("TextureCache", "pick",
                                      "cannot draw " + key.first + ": " + reason + "; nothing is drawn"));
    }
    return created;
}

// Makes the missing levels up to `level`, each from the full picture, so that rounding and blur do
// not build up. Sizes round up: a width of 5 gives 3, then 2. If a level cannot be made, the
// smallest one that exists is returned. The entry must not have failed.
SDL_Texture* TextureCache::halving(Entry& entry, size_t level) {
    while (entry.halvings.size() <= level) {
        int divisor = 1 << entry.halvings.size();
        int width = std::max(1, (entry.picture->w + divisor - 1) / divisor);
        int height = std::max(1, (entry.picture->h + divisor - 1) / divisor);
        SdlPtr<SDL_Surface> shrunk = shrinkPicture(entry.picture.get(), width, height);
        SdlPtr<SDL_Texture> texture = shrunk ? upload(shrunk.get()) : nullptr;
        if (!texture) break;
        entry.halvings.push_back(std::move(texture));
    }
    return entry.halvings[std::min(level, entry.halvings.size() - 1)].get();
}

TextureCache::Choice TextureCache::pick(const std::filesystem::path& file, bool greyscale, Vec2 pixelSize) {
    Entry& found = entry(file, greyscale);
    if (found.failed) return {};
    int width = found.picture->w, height = found.picture->h;
    // A one-pixel picture is a plain colour at every size, so its colour is returned along with
    // the texture.
    if (width == 1 && height == 1) {
        const Uint8* pixel = pixelAt(found.picture.get(), 0, 0);
        return {found.halvings.front().get(), found.opaque,
                SDL_Color{pixel[0], pixel[1], pixel[2], pixel[3]}};
    }
    // The signs are dropped, so a mirrored draw picks the same copy, and sizes below one pixel
    // count as one.
    float wanted[2] = {std::max(1.0f, std::abs(pixelSize.x)), std::max(1.0f, std::abs(pixelSize.y))};

    int exactWidth = static_cast<int>(std::lround(wanted[0])),
        exactHeight = static_cast<int>(std::lround(wanted[1]));
    // Neither side may grow and at least one must shrink: for a 100 x 100 picture, 100 x 50
    // qualifies but 120 x 50 does not.
    bool shrinks =
        exactWidth <= width && exactHeight <= height && (exactWidth < width || exactHeight < height);
    if (mSoftware && shrinks) {
        for (Sized& sized : found.exact)
            if (sized.width == exactWidth && sized.height == exactHeight) {
                sized.lastUsed = mFrame;
                return {sized.texture.get(), found.opaque, std::nullopt};
            }
        // Once the frame's budget is spent, the draw uses a halving for now, and a later frame can
        // make the exact copy.
        if (mExactBudget > 0) {
            --mExactBudget;
            SdlPtr<SDL_Surface> shrunk = shrinkPicture(found.picture.get(), exactWidth, exactHeight);
            if (SdlPtr<SDL_Texture> texture = shrunk ? upload(shrunk.get()) : nullptr) {
                SDL_Texture* raw = texture.get();
                found.exact.push_back({std::move(texture), exactWidth, exactHeight, mFrame});
                return {raw, found.opaque, std::nullopt};
            }
        }
    }
    // The smallest halving still at least as large as the draw, so the renderer only ever shrinks a little.
    size_t level = 0;
    // Each step tests the next level. For 100 x 100 drawn at 30 x 30, level 1 (50) is large enough
    // and level 2 (25) is not, so level 1 is used. An enlarged picture stops at level 0.
    while (level < 16) {
        int divisor = 2 << level;
        int nextWidth = (width + divisor - 1) / divisor, nextHeight = (height + divisor - 1) / divisor;
        if (nextWidth < wanted[0] || nextHeight < wanted[1] || (nextWidth == 1 && nextHeight == 1)) break;
        ++level;
    }
    return {halving(found, level), found.opaque, std::nullopt};
}

SDL_Texture* TextureCache::masked(const std::filesystem::path& file, bool greyscale,
                                  const std::filesystem::path& maskFile, const MaskValues& mask,
                                  const float part[4]) {
    // The key holds everything that shapes the result. to_string() writes six decimals, so values
    // that differ by less than that can share a copy.
    std::string key = file.string() + (greyscale ? "|grey|" : "|") + maskFile.string();
    for (float value : {mask.min.x, mask.min.y, mask.max.x, mask.max.y, part[0], part[1], part[2], part[3]})
        key += "|" + std::to_string(value);
    key += mask.flip ? "|flip" : "";
    if (auto found = mMasked.find(key); found != mMasked.end()) return found->second.get();
    // The slot is added before the work, so a failure stays as a null texture and is not retried
    // until the map is cleared.
    SdlPtr<SDL_Texture>& made = mMasked[key];
    Entry& cutter = entry(maskFile, false);
    if (cutter.failed) return nullptr;
    SDL_Surface* picture = nullptr;
    // An empty file name leaves `picture` null, and maskedPicture() then cuts the mask's shape out
    // of white.
    if (!file.empty()) {
        Entry& source = entry(file, greyscale);
        if (source.failed) return nullptr;
        picture = source.picture.get();
    }
    if (SdlPtr<SDL_Surface> cut = maskedPicture(picture, cutter.picture.get(), mask, part))
        made = upload(cut.get());
    return made.get();
}

void TextureCache::endFrame() {
    ++mFrame;
    // A mask that moves makes a copy per frame: past a few dozen, start again (none is drawn any more).
    if (mMasked.size() > kMaskedCopies) mMasked.clear();
    mExactBudget = mExactCopiesPerFrame;
    for (auto& [key, entry] : mEntries)
        std::erase_if(entry.exact, [this](const Sized& sized) {
            if (mFrame - sized.lastUsed <= kExactCopyLifetimeFrames) return false;
            // The cores are keyed by texture address, which a later texture may reuse; a core left
            // behind would then describe the wrong picture.
            mOpaqueCores.erase(sized.texture.get());
            return true;
        });
}

size_t TextureCache::exactCopyCount() const {
    size_t count = 0;
    for (const auto& [key, entry] : mEntries)
        count += entry.exact.size();
    return count;
}

}  // namespace platform::sdl

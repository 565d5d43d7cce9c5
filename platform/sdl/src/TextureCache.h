#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SdlHandles.h"
#include "platform/Math.h"

namespace platform::sdl {

// The textures of picture files for one SDL renderer, loaded on first use and kept.
//
// Cards are drawn at about half their file's size, which a plain texture lookup turns into ragged
// edges and unreadable corners. So every picture has smaller copies, each made by averaging the
// pixels it covers: halvings for scaled draws, and with the software renderer (which samples the
// nearest pixel) a copy at exactly the drawn size, so that the draw is a plain one-to-one copy.
// Where a mask lies on a picture and how it cuts (see platform::AlphaMask).
struct MaskValues {
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    bool flip = false;
};

class TextureCache {
  public:
    // Copies made at the exact drawn size per frame in a window; the rest of a frame (a scale animation)
    // draws from the halvings until the next. Offscreen pictures make all they need at once.
    static constexpr int kExactCopiesPerFrame = 12;
    // An exact copy not drawn for this many frames is freed.
    static constexpr std::uint64_t kExactCopyLifetimeFrames = 180;
    // Masked copies kept at most between frames.
    static constexpr size_t kMaskedCopies = 64;

    TextureCache(SDL_Renderer* renderer, bool software, bool interactive);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Choice {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when not faded
        // A one-pixel picture (tinted fills): its colour, drawn as a plain rectangle.
        std::optional<SDL_Color> solid;
    };
    // The texture that draws the picture `pixelSize` large on screen (the whole picture's size).
    // Greyscale: the grey copy. No texture when the file cannot be read (logged once).
    Choice pick(const std::filesystem::path& file, bool greyscale, Vec2 pixelSize);

    // The picture with its alpha cut by a mask picture, made once per set of mask values and kept like the
    // grey copies. `part` is the part of the picture the graphic shows (x, y, width, height as fractions,
    // y up); the mask's [min, max] is measured on that part. An empty `file` stands for a plain white
    // picture of the mask's size (an image without a picture). Nothing when a file cannot be read.
    SDL_Texture* masked(const std::filesystem::path& file, bool greyscale,
                        const std::filesystem::path& maskFile, const MaskValues& mask, const float part[4]);

    // A rectangle of a texture made here whose pixels are all opaque, when it is a good part of it: copied
    // without blending, it costs the software renderer a fraction of a blended copy.
    std::optional<SDL_Rect> opaqueCore(SDL_Texture* texture) const;

    void endFrame();
    size_t exactCopyCount() const;

  private:
    struct Sized {
        SdlPtr<SDL_Texture> texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        bool failed = false;
        bool opaque = false;
        SdlPtr<SDL_Surface> picture;                // straight RGBA
        std::vector<SdlPtr<SDL_Texture>> halvings;  // [0] is the picture itself
        std::vector<Sized> exact;
    };

    Entry& entry(const std::filesystem::path& file, bool greyscale);
    SDL_Texture* halving(Entry& entry, size_t level);
    SdlPtr<SDL_Texture> upload(SDL_Surface* surface);
    static std::optional<SDL_Rect> opaqueCore(SDL_Surface* picture);

    SDL_Renderer* mRenderer;
    bool mSoftware;
    int mExactCopiesPerFrame;
    std::map<std::pair<std::string, bool>, Entry> mEntries;
    std::map<SDL_Texture*, SDL_Rect> mOpaqueCores;
    std::map<std::string, SdlPtr<SDL_Texture>> mMasked;
    std::uint64_t mFrame = 0;
    int mExactBudget;
};

// A copy of a straight-RGBA picture at a smaller size, each pixel the average of the area it covers
// (weighted by alpha, so transparent edges do not darken). Larger sizes are refused (nullptr).
SdlPtr<SDL_Surface> shrinkPicture(SDL_Surface* picture, int width, int height);
// A grey copy: each pixel's luminance, alpha kept.
SdlPtr<SDL_Surface> greyPicture(SDL_Surface* picture);
// A copy whose alpha is multiplied by the mask's alpha stretched over [min, max] of `part` (1 - alpha when
// flipped); outside that area the copy is transparent (left as it is when flipped). A null picture is a
// white one of the mask's size.
SdlPtr<SDL_Surface> maskedPicture(SDL_Surface* picture, SDL_Surface* mask, const MaskValues& values,
                                  const float part[4]);

}  // namespace platform::sdl

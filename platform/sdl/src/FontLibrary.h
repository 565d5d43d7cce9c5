#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "SdlHandles.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {
class Resources;
class World;
}  // namespace platform

namespace platform::sdl {

// The fonts texts name, opened with SDL2_ttf at each size asked for. A text's font is a resource path
// ("Font/ARLRDBD" is a .ttf file among the resources); an empty path, or one without a file, falls back to
// "Font/Default" and then to the system's DejaVu Sans. A named font without a file, and a file that is not
// a font, are each reported once.
class FontLibrary {
  public:
    static constexpr const char* kDefaultFont = "Font/Default";
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit FontLibrary(Resources& resources);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The file a font resource path draws with; empty when there is no font at all.
    const std::filesystem::path& fileFor(const std::string& fontPath);
    // The font at a size in pixels (at least one), or nullptr when it cannot be opened (logged once).
    TTF_Font* open(const std::filesystem::path& file, int pixelSize);
    TTF_Font* open(const std::string& fontPath, int pixelSize) { return open(fileFor(fontPath), pixelSize); }

  private:
    Resources& mResources;
    bool mReady = false;
    std::map<std::string, std::filesystem::path, std::less<>> mFiles;
    std::map<std::pair<std::string, int>, SdlPtr<TTF_Font>> mFonts;
};

// Measures texts with the fonts they are drawn with, so layouts wrap and size them as they will look.
// Without a font it measures like the estimate.
class FontTextMeasurer final : public TextMeasurer {
  public:
    explicit FontTextMeasurer(std::shared_ptr<FontLibrary> fonts) : mFonts(std::move(fonts)) {}
    const std::shared_ptr<FontLibrary>& fonts() const { return mFonts; }

    float lineWidth(std::string_view line, const std::string& font, int fontSize) const override;
    float lineHeight(const std::string& font, int fontSize) const override;

  private:
    std::shared_ptr<FontLibrary> mFonts;
    EstimatedTextMeasurer mEstimate;
};

// The world's fonts: made on first use and given to the layout as its text measurer, so layout and drawing
// measure alike.
std::shared_ptr<FontLibrary> useFontMeasurer(World& world);

}  // namespace platform::sdl

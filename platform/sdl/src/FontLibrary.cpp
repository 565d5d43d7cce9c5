/*
 * Font resource paths are resolved to files, the files are opened at pixel sizes, and the layout
 * measures its texts with the result. Both steps are cached, failures included, so a missing font
 * costs one search and one attempt to open it per size. When no font can be opened, measuring
 * falls back to the estimate.
 */
#include "FontLibrary.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/LayoutSystem.h"

namespace platform::sdl {

FontLibrary::FontLibrary(Resources& resources) : mResources(resources) {
    // SDL2_ttf counts its users, so several libraries (a window and a test's offscreen view) can share it.
    mReady = TTF_Init() == 0;
    if (!mReady)
        log::error(log::message("FontLibrary", "FontLibrary", std::string("no fonts: ") + TTF_GetError()));
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL2_ttf is still running; left to the member's own destructor
    // they would close after TTF_Quit.
    mFonts.clear();
    // Only a successful TTF_Init is balanced with a quit, which keeps the count right for other
    // users.
    if (mReady) TTF_Quit();
}

const std::filesystem::path& FontLibrary::fileFor(const std::string& fontPath) {
    // The returned reference stays good as more paths are added, because map entries do not move.
    auto found = mFiles.find(fontPath);
    if (found != mFiles.end()) return found->second;
    std::filesystem::path file;
    if (!fontPath.empty()) file = mResources.findFile(fontPath, {".ttf"});
    if (file.empty() && !fontPath.empty() && fontPath != kDefaultFont &&
        !mResources.searchedFolders().empty())
        log::warningOnce(log::message("FontLibrary", "fileFor",
                                      "no font \"" + fontPath + "\" (looked for " + fontPath + ".ttf in " +
                                          mResources.searchedFolders() +
                                          "); its texts use the default font"));
    if (file.empty()) file = mResources.findFile(kDefaultFont, {".ttf"});
    std::error_code missing;
    // The error code overload makes a failed check count as absent instead of throwing.
    if (file.empty() && std::filesystem::exists(kSystemFont, missing)) file = kSystemFont;
    if (file.empty())
        log::warning(log::message("FontLibrary", "fileFor", "no font file for \"" + fontPath + "\""));
    // An empty result is stored too, so the search is not repeated for this path.
    return mFiles.emplace(fontPath, std::move(file)).first->second;
}

TTF_Font* FontLibrary::open(const std::filesystem::path& file, int pixelSize) {
    if (!mReady || file.empty()) return nullptr;
    // The key is the file, not the resource path, so names that fall back to the same file share
    // one font. Sizes below 1 share the entry for 1.
    auto key = std::make_pair(file.string(), std::max(1, pixelSize));
    auto found = mFonts.find(key);
    if (found != mFonts.end()) return found->second.get();
    SdlPtr<TTF_Font> font(TTF_OpenFont(key.first.c_str(), key.second));
    if (!font)
        log::warningOnce(log::message(
            "FontLibrary", "open",
            "cannot open font " + key.first + ": " + TTF_GetError() + "; its texts are not drawn"));
    else
        TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // A failed open is stored as null and later calls return that. The library owns the font;
    // callers must not close it.
    return mFonts.emplace(key, std::move(font)).first->second.get();
}

float FontTextMeasurer::lineWidth(std::string_view line, const std::string& font, int fontSize) const {
    TTF_Font* opened = mFonts->open(font, fontSize);
    if (!opened) return mEstimate.lineWidth(line, font, fontSize);
    if (line.empty()) return 0;
    // A string_view need not end in a zero byte, which SDL2_ttf expects.
    std::string text(line);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(opened, text.c_str(), &width, &height) != 0)
        return mEstimate.lineWidth(line, font, fontSize);
    return static_cast<float>(width);
}

float FontTextMeasurer::lineHeight(const std::string& font, int fontSize) const {
    TTF_Font* opened = mFonts->open(font, fontSize);
    if (!opened) return mEstimate.lineHeight(font, fontSize);
    // The distance from one line to the next, not the height of the letters.
    return static_cast<float>(TTF_FontLineSkip(opened));
}

std::shared_ptr<FontLibrary> useFontMeasurer(World& world) {
    // Comes first because the layout system is used below without a null check.
    installWidgetSystems(world);
    auto* layout = world.system<LayoutSystem>();
    // A measurer already backed by fonts is reused, so later callers share its caches; any other
    // kind is replaced.
    if (auto* installed = dynamic_cast<const FontTextMeasurer*>(layout->textMeasurer()))
        return installed->fonts();
    auto fonts = std::make_shared<FontLibrary>(world.resources());
    layout->setTextMeasurer(std::make_unique<FontTextMeasurer>(fonts));
    return fonts;
}

}  // namespace platform::sdl

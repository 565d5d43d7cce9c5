/*
 * Draws the world into a picture in memory with SDL's software renderer, so that it can be read
 * back without a window. install() builds the view and registers it with the world as a system and
 * as its screen capture. render() draws only while mDrawing is set, whereas drawNow() draws
 * whenever it is called. capture(), savePng() and pixelAt() read the surface as the last drawing
 * left it.
 */
#include "platform/sdl/OffscreenView.h"

#include <cmath>
#include <cstring>

#include "FontLibrary.h"
#include "SceneRenderer.h"
#include "SdlHandles.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/Screen.h"

namespace platform::sdl {

// Declared in order of dependence. If install() gives up halfway, the members are destroyed in
// reverse, so the renderer goes before the surface it draws into.
struct OffscreenView::Parts {
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
};

OffscreenView::OffscreenView(std::unique_ptr<Parts> parts) : mParts(std::move(parts)) {}

OffscreenView::~OffscreenView() {
    // Textures go before their renderer, the renderer before its picture.
    mParts->scene.reset();
    mParts->renderer.reset();
}

// A world gets one view: a second call returns the existing one and ignores the new size. On
// failure the result is null and the reason goes to `error`, if given.
OffscreenView* OffscreenView::install(World& world, int width, int height, std::string* error) {
    if (OffscreenView* existing = world.system<OffscreenView>()) return existing;
    auto fail = [error](std::string reason) -> OffscreenView* {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return fail("the picture size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is out of range");
    auto parts = std::make_unique<Parts>();
    parts->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!parts->surface) return fail(std::string("cannot make the picture: ") + SDL_GetError());
    parts->renderer.reset(SDL_CreateSoftwareRenderer(parts->surface.get()));
    if (!parts->renderer) return fail(std::string("cannot start the software renderer: ") + SDL_GetError());
    std::shared_ptr<FontLibrary> fonts = useFontMeasurer(world);
    // Software, and not interactive: RasterCache then has practically no limit on new rasters a
    // frame, so turned pictures need not wait for later frames.
    parts->scene = std::make_unique<SceneRenderer>(parts->renderer.get(), true, false, std::move(fonts));
    // The screen is as large as the picture, so one screen unit is one pixel.
    Screen::of(world).setSize(static_cast<float>(width), static_cast<float>(height));
    OffscreenView* view =
        world.addSystem(std::unique_ptr<OffscreenView>(new OffscreenView(std::move(parts))));
    world.setScreenCapture(view);
    return view;
}

int OffscreenView::width() const {
    return mParts->surface->w;
}

int OffscreenView::height() const {
    return mParts->surface->h;
}

// gather() builds the list that draw() submits, so it comes first. SDL may hold draw calls back in
// a queue, and presenting flushes them into the surface.
void OffscreenView::drawNow(World& world) {
    mFingerprint = mParts->scene->gather(world);
    mParts->scene->draw();
    SDL_RenderPresent(mParts->renderer.get());
}

void OffscreenView::render(World& world) {
    if (mDrawing) drawNow(world);
}

void OffscreenView::endFrame(World&) {
    mParts->scene->endFrame();
}

Bitmap OffscreenView::capture() const {
    SDL_Surface* surface = mParts->surface.get();
    SdlPtr<SDL_Surface> rgba = toRgba(surface);
    Bitmap bitmap(surface->w, surface->h);
    // On failure the caller still gets a bitmap of the picture's size, with no pixels copied into
    // it.
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return bitmap;
    // Copied row by row because the surface's pitch may be wider than its pixels, while the
    // bitmap's rows are packed.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&bitmap.bytes()[static_cast<size_t>(row) * static_cast<size_t>(rgba->w) * 4],
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba.get());
    return bitmap;
}

Rgba OffscreenView::pixelAt(Vec2 screenPoint) const {
    SDL_Surface* surface = mParts->surface.get();
    int x = static_cast<int>(std::floor(screenPoint.x));
    // Screen points count up from the bottom and surface rows down from the top: in a picture 100
    // high, y 0.5 is row 99. A point outside gives a default Rgba.
    int y = surface->h - 1 - static_cast<int>(std::floor(screenPoint.y));
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {};
    Uint32 value = 0;
    std::memcpy(
        &value,
        static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch + x * 4,
        sizeof value);
    Rgba pixel;
    SDL_GetRGBA(value, surface->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
    return pixel;
}

bool OffscreenView::savePng(const std::filesystem::path& file, std::string* error) const {
    return sdl::savePng(capture(), file, error);
}

size_t OffscreenView::drawnGraphics() const {
    return mParts->scene->stats().graphics;
}

size_t OffscreenView::drawnTriangles() const {
    return mParts->scene->stats().triangles;
}

}  // namespace platform::sdl

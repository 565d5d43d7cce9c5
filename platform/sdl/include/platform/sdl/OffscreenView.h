#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/ScreenCapture.h"
#include "platform/World.h"
#include "platform/sdl/Bitmap.h"

namespace platform::sdl {

// A screen in memory: the world is drawn with SDL's software renderer into a picture of a fixed size,
// with no window and no display. Screenshots, the renderer's tests and the benchmark use it.
//
// Installing it sets the world's screen to the picture's size (so canvases fill it) and gives the layout
// the fonts' real measurements.
class OffscreenView : public WorldSystem, public ScreenCapture {
  public:
    // The world's view, created on first use at that size; nullptr (with the reason) when SDL cannot make
    // the picture. A view already installed keeps its size.
    static OffscreenView* install(World& world, int width, int height, std::string* error = nullptr);
    ~OffscreenView() override;

    int width() const;
    int height() const;

    // Every frame's render step draws while drawing is on (the default). Off, frames only update, and
    // drawNow() draws the state the last frame left.
    void setDrawing(bool on) { mDrawing = on; }
    bool drawing() const { return mDrawing; }
    void drawNow(World& world);

    void render(World& world) override;
    void endFrame(World& world) override;

    // The picture as drawn last.
    Bitmap capture() const;
    // One pixel, at a screen point as the world counts it (origin bottom left, y up).
    Rgba pixelAt(Vec2 screenPoint) const;
    bool savePng(const std::filesystem::path& file, std::string* error = nullptr) const override;

    // A fingerprint of the picture drawn last: equal fingerprints draw the same pixels. A window skips
    // drawing a frame whose fingerprint is already on screen.
    std::uint64_t fingerprint() const { return mFingerprint; }

    // What the last drawing did, for the benchmark.
    size_t drawnGraphics() const;
    size_t drawnTriangles() const;

  private:
    struct Parts;
    explicit OffscreenView(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> mParts;
    bool mDrawing = true;
    std::uint64_t mFingerprint = 0;
};

}  // namespace platform::sdl

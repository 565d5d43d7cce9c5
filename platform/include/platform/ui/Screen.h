#pragma once

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace platform {

// The display's size in pixels. The window backend sets it when the window opens or resizes; tests set
// it to try other aspect ratios. Canvases follow every change.
class Screen : public WorldSystem {
  public:
    static constexpr Vec2 kDefaultSize{1920, 1080};

    // The world's screen, installed with the default size on first use.
    static Screen& of(World& world);

    float width() const { return mSize.x; }
    float height() const { return mSize.y; }
    Vec2 size() const { return mSize; }
    // Sizes below one pixel are raised to one, so aspect ratios and scale factors stay finite.
    void setSize(Vec2 size);
    void setSize(float width, float height) { setSize({width, height}); }

    // Told the new size after every change.
    Event<Vec2> resized;

    // The display stays lit while the app runs, however long nobody touches it (the game asks for this
    // at start). The window backend keeps the screen saver off while this is set.
    bool keepsAwake() const { return mKeepAwake; }
    void setKeepAwake(bool keepAwake) { mKeepAwake = keepAwake; }

  private:
    Vec2 mSize = kDefaultSize;
    bool mKeepAwake = false;
};

}  // namespace platform

// A picture cut by a mask picture's alpha, drawn offscreen: the cut follows each graphic's own mask values,
// shows the rest when flipped, and leaves the picture whole without a mask picture.
#include "SceneFixture.h"
#include "platform/Resources.h"
#include "platform/ui/Graphic.h"

using namespace platform;
using platform::sdl::Rgba;

namespace {
const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};
}  // namespace

using AlphaMaskDrawing = SceneFixture;

TEST_F(AlphaMaskDrawing, ThePictureShowsOnlyWhereTheMaskIsOpaqueInsideItsArea) {
    // The mask: opaque on its left half, clear on its right.
    sdl::Bitmap halves(16, 4, {255, 255, 255, 255});
    halves.fillRect(8, 0, 8, 4, {255, 255, 255, 0});
    auto maskTexture = world.resources().loadTexture(picture("mask", halves));
    ASSERT_NE(maskTexture, nullptr);
    backdrop({0, 0, 1, 1});
    // 32 wide, from x 16 to 48: sample at an eighth, three eighths and three quarters across.
    Image* shown = image("Shown", {32, 24}, {32, 32}, plainPicture("red", kRed, 32, 32));
    shown->effect = DrawEffect::AlphaMask;
    struct Case {
        const char* name;
        Vec2 min, max;
        bool flip;
        bool hasTexture;
        Rgba eighth, threeEighths, threeQuarters;
    };
    const Case cases[] = {
        {"over the whole picture", {0, 0}, {1, 1}, false, true, kRed, kRed, kBlue},
        {"flipped", {0, 0}, {1, 1}, true, true, kBlue, kBlue, kRed},
        {"over the left half: the right half is outside", {0, 0}, {0.5f, 1}, false, true, kRed, kBlue, kBlue},
        {"over the left half, flipped: the outside shows", {0, 0}, {0.5f, 1}, true, true, kBlue, kRed, kRed},
        {"no mask picture: drawn whole", {0, 0}, {0.5f, 1}, false, false, kRed, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown->alphaMask = AlphaMask{c.hasTexture ? maskTexture : nullptr, c.min, c.max, {1, 1}, c.flip};
        EXPECT_TRUE(near(c.eighth, frame({20, 24})));
        EXPECT_TRUE(near(c.threeEighths, at({28, 24})));
        EXPECT_TRUE(near(c.threeQuarters, at({40, 24})));
    }
    // Two graphics with one mask picture are each cut by their own values; a plain colour is cut too.
    Image* plain = image("Plain", {32, 6}, {32, 8});
    plain->color = {0, 1, 0, 1};
    plain->effect = DrawEffect::AlphaMask;
    plain->alphaMask = AlphaMask{maskTexture, {0.5f, 0}, {1, 1}, {0.5f, 1}, false};
    shown->alphaMask = AlphaMask{maskTexture, {0, 0}, {1, 1}, {1, 1}, false};
    EXPECT_TRUE(near(kRed, frame({20, 24})));
    EXPECT_TRUE(near(kBlue, at({40, 24})));
    EXPECT_TRUE(near(kBlue, at({20, 6})));   // outside its mask's area
    EXPECT_TRUE(near(kGreen, at({36, 6})));  // the mask's opaque half
    EXPECT_TRUE(near(kBlue, at({45, 6})));   // its clear half
}

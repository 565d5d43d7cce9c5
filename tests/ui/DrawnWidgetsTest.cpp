// The framework's drawn widgets through the SDL renderer, offscreen: a disc, a ring and a picture cut by a
// mask, read back pixel by pixel as a player would see them.
#include "MyTrellisCircle.h"
#include "MyTrellisMask.h"
#include "MyTrellisPieChart.h"
#include "MyTrellisTouchZone.h"

#include <fstream>

#include "platform/Resources.h"
#include "platform/sdl/SceneFixture.h"

using platform::Vec2;
using platform::sdl::Rgba;

namespace {
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};
}  // namespace

using DrawnWidgets = SceneFixture;

TEST_F(DrawnWidgets, ADiscARingAndAMaskedPictureShowWhereTheyShould) {
    backdrop({0, 0, 0, 1});
    // A disc 20 across at (12, 12) and a ring of the same size at (36, 12), 3 wide.
    auto* disc = widget("Disc", {12, 12}, {20, 20})->addComponent<MyTrellisCircle>();
    disc->color = {0, 1, 0, 1};
    auto* ring = widget("Ring", {36, 12}, {20, 20})->addComponent<MyTrellisCircle>();
    ring->color = {0, 0, 1, 1};
    ring->IsFill(false);
    ring->Thickness(3);
    // The shared mask material, as the app ships it.
    std::filesystem::create_directories(folder / "Materials");
    std::ofstream(folder / "Materials" / "MyAlphaMask.json") << R"({"effect": "AlphaMask"})";
    // A red picture 40 x 16 at (32, 36) behind a mask that lets only its left half through.
    platform::sdl::Bitmap halves(16, 4, {255, 255, 255, 255});
    halves.fillRect(8, 0, 8, 4, {255, 255, 255, 0});
    platform::Image* picture = image("Picture", {32, 36}, {40, 16}, plainPicture("red", kRed, 40, 16));
    auto* mask = picture->gameObject()->addComponent<MyTrellisMask>();
    mask->MaskTexture(world.resources().loadTexture(this->picture("mask", halves)));
    // A touch zone over everything draws nothing.
    widget("Zone", {32, 24}, {64, 48})->addComponent<MyTrellisTouchZone>();

    world.step(1.0f / 60.0f);  // the masks and meshes settle
    EXPECT_TRUE(near(kGreen, frame({12, 12})));
    EXPECT_TRUE(near(kGreen, at({12, 20})));  // just inside the top edge
    EXPECT_TRUE(near(kBlack, at({3, 3})));    // the square's corner lies outside the disc
    EXPECT_TRUE(near(kBlue, at({36 + 8.5f, 12})));
    EXPECT_TRUE(near(kBlue, at({36, 12 - 8.5f})));
    EXPECT_TRUE(near(kBlack, at({36, 12})));  // the hole
    EXPECT_TRUE(near(kRed, at({18, 36})));
    EXPECT_TRUE(near(kBlack, at({46, 36})));

    // Turned into a quarter arc, the disc keeps only its upper-right quarter.
    disc->Degrees(90);
    EXPECT_TRUE(near(kGreen, frame({16, 16})));
    EXPECT_TRUE(near(kBlack, at({8, 8})));
}

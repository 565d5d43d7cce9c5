// The game's screenshot call writes what the backend drew into the data folder.
#include "SceneFixture.h"
#include "platform/Preferences.h"
#include "support/MyUtilities.h"

namespace {
struct ScreenCapture : SceneFixture {};
}  // namespace

TEST_F(ScreenCapture, WritesTheDrawnScreenAsAPictureInTheDataFolder) {
    world.setPreferences(
        std::make_unique<platform::Preferences>(folder / "data" / platform::Preferences::kFileName));
    backdrop({1, 0, 0, 1});
    image("square", {16, 12}, {8, 8})->color = {0, 0, 1, 1};
    world.step(1.0f / 60.0f);

    ASSERT_TRUE(MyUtilities::CaptureScreenshot("shot.png"));
    auto bytes = MyUtilities::GetScreenshot("shot.png");
    ASSERT_TRUE(bytes.has_value());
    std::string error;
    auto saved = platform::sdl::loadPng(folder / "data" / "shot.png", &error);
    ASSERT_TRUE(saved.has_value()) << error;
    EXPECT_EQ(saved->width(), kWidth);
    EXPECT_EQ(saved->height(), kHeight);
    EXPECT_TRUE(near({255, 0, 0, 255}, saved->pixel(40, 10)));
    EXPECT_TRUE(near({0, 0, 255, 255}, saved->pixel(16, kHeight - 12)));  // rows of a file start at the top
}

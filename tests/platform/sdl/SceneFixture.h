/*
 * Sets up a small world that draws offscreen, with helpers to paint pictures, place widgets and
 * read pixels back. A test saves its pictures into the world's asset folder, puts images on the
 * canvas, then calls frame() to step the world and read one pixel. Further pixels of that same
 * frame come from at(), which does not step, so a change to the scene needs another frame() before
 * it can be seen. Colours are compared with near().
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/EngineSystems.h"
#include "platform/World.h"
#include "platform/sdl/Bitmap.h"
#include "platform/sdl/OffscreenView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace platform::sdl {
// Lets failed checks print a pixel as numbers; without the casts the 8-bit channels would come out
// as characters.
inline std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
    return out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a)
               << ")";
}
}  // namespace platform::sdl

// A 64x48 screen drawn offscreen, a canvas without scaler (canvas units are pixels), and a folder of
// pictures the test paints itself.
struct SceneFixture : ::testing::Test {
    static constexpr int kWidth = 64, kHeight = 48;

    // Must stay declared before `world`, whose initialiser uses it. Process id and test name keep
    // tests running at the same time out of each other's pictures.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("sdl_scene_" + std::to_string(::getpid()) + "_" + testName());
    platform::World world{makeConfig(folder)};
    platform::sdl::OffscreenView* view = nullptr;
    platform::GameObject* canvas = nullptr;

    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    // Creates the folder as a side effect, so it exists before the world is constructed with it.
    static platform::WorldConfig makeConfig(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder / "Sprites");
        return platform::WorldConfig{folder};
    }

    void SetUp() override {
        platform::installEngineSystems(world);
        view = platform::sdl::OffscreenView::install(world, kWidth, kHeight);
        ASSERT_NE(view, nullptr);
        canvas = world.createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
    }
    void TearDown() override {
        // The error code overload keeps a failed clean-up from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Saves a picture as "Sprites/<name>".
    std::string picture(const std::string& name, const platform::sdl::Bitmap& pixels) {
        std::string error;
        EXPECT_TRUE(platform::sdl::savePng(pixels, folder / "Sprites" / (name + ".png"), &error)) << error;
        return "Sprites/" + name;
    }
    std::string plainPicture(const std::string& name, platform::sdl::Rgba color, int width = 4,
                             int height = 4) {
        return picture(name, platform::sdl::Bitmap(width, height, color));
    }

    // A widget whose pivot (its centre unless given) sits at `at` on the screen.
    platform::GameObject* widget(const char* name, platform::Vec2 at, platform::Vec2 size,
                                 platform::GameObject* parent = nullptr,
                                 platform::Vec2 pivot = {0.5f, 0.5f}) {
        // Without a parent the widget goes on the fixture's canvas.
        platform::GameObject* object = world.createObject(name, parent ? parent : canvas);
        object->setRectLayout({{0, 0}, {0, 0}, pivot, {}, size});
        // The position is set on the screen, not relative to the parent, so `at` means the same
        // pixel for a nested widget.
        object->setPosition({at.x, at.y, 0});
        return object;
    }
    platform::Image* image(const char* name, platform::Vec2 at, platform::Vec2 size,
                           const std::string& sprite = "", platform::GameObject* parent = nullptr) {
        platform::Image* drawn = widget(name, at, size, parent)->addComponent<platform::Image>();
        // Without a sprite the image is left as a plain rectangle in its colour.
        if (!sprite.empty()) drawn->setSprite(sprite);
        return drawn;
    }
    // The whole screen in one colour, drawn first.
    platform::Image* backdrop(platform::Color color) {
        platform::Image* drawn = image("Backdrop", {kWidth / 2.0f, kHeight / 2.0f}, {kWidth, kHeight});
        drawn->color = color;
        // Earlier siblings are drawn beneath later ones, so the backdrop may be added after other
        // widgets and still lie behind them.
        drawn->gameObject()->setAsFirstSibling();
        return drawn;
    }

    platform::sdl::Rgba frame(platform::Vec2 at) {
        world.step(1.0f / 60.0f);
        return view->pixelAt(at);
    }
    platform::sdl::Rgba at(platform::Vec2 point) const { return view->pixelAt(point); }
};

// Pixels compared channel by channel, within `tolerance` (rounding in blends and averages).
inline ::testing::AssertionResult near(platform::sdl::Rgba expected, platform::sdl::Rgba actual,
                                       int tolerance = 3) {
    // With the default tolerance an expected 128 accepts 125 to 131. Alpha is left out of the
    // comparison, though the failure message prints it.
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(expected.r, actual.r) && close(expected.g, actual.g) && close(expected.b, actual.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << " but got " << actual;
}

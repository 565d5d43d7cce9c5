// The program itself with the SDL backend, as CI runs it: no display, so screenshots are drawn offscreen
// and the window says plainly that it cannot open.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/sdl/Bitmap.h"

namespace fs = std::filesystem;
using platform::sdl::Bitmap;
using platform::sdl::Rgba;

namespace {
struct Outcome {
    int status = -1;
    std::string out, errors;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DisplayModes : ::testing::Test {
    fs::path folder = fs::path(OUTPUT_DIR) / ("display_modes_" + std::to_string(::getpid()));

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Runs ginrummy with no display to reach: `environment` is put before it ("SDL_VIDEODRIVER=x11").
    Outcome run(const std::string& arguments, const std::string& environment = "") {
        std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER " + environment + " '" +
            GINRUMMY_EXECUTABLE + "' --data-dir '" + (folder / "data").string() + "' " + arguments + " >'" +
            (folder / "out.txt").string() + "' 2>'" + (folder / "errors.txt").string() + "'";
        int raw = std::system(command.c_str());
        Outcome result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = readFile(folder / "out.txt");
        result.errors = readFile(folder / "errors.txt");
        return result;
    }
};
}  // namespace

TEST_F(DisplayModes, AScreenshotNeedsNoDisplay) {
    fs::path shot = folder / "small.png";
    Outcome taken = run("--screenshot '" + shot.string() + "' --size 320x180 --after 0.25");
    ASSERT_EQ(taken.status, 0) << taken.errors;
    EXPECT_NE(taken.out.find("small.png (320x180"), std::string::npos) << taken.out;
    std::optional<Bitmap> picture = platform::sdl::loadPng(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 320);
    EXPECT_EQ(picture->height(), 180);

    Outcome unwritable = run("--screenshot '" + (folder / "missing" / "x.png").string() + "'");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.errors.find("cannot save"), std::string::npos) << unwritable.errors;
    EXPECT_EQ(run("--screenshot x.png --screen lobby").status, 2);
}

#ifdef GINRUMMY_HAS_ART
namespace {
// What a table screenshot shows, by kind of pixel.
struct TableColours {
    size_t felt = 0, white = 0, total = 0, colours = 0;
};

TableColours tableColours(const Bitmap& picture) {
    TableColours counts;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Rgba p = picture.pixel(x, y);
            ++counts.total;
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 |
                           p.b);
            if (p.b > p.r + 40 && p.b > p.g + 10) ++counts.felt;  // a fresh profile's felt: blue
            if (p.r > 240 && p.g > 240 && p.b > 240) ++counts.white;
        }
    counts.colours = colours.size();
    return counts;
}
}  // namespace

TEST_F(DisplayModes, TheTableScreenshotShowsFeltAndCards) {
    fs::path shot = fs::path(OUTPUT_DIR) / "table.png";  // kept in the build folder to look at
    Outcome taken = run("--screenshot '" + shot.string() + "'");
    ASSERT_EQ(taken.status, 0) << taken.errors;
    std::optional<Bitmap> picture = platform::sdl::loadPng(shot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), 1280);
    ASSERT_EQ(picture->height(), 720);
    TableColours counts = tableColours(*picture);
    EXPECT_GT(counts.colours, 2000u);  // a picture, not a blank
    EXPECT_GT(counts.felt, counts.total / 10);
    EXPECT_GT(counts.white, counts.total / 10);  // the cards' faces
}

TEST_F(DisplayModes, AssetsFoldersAreTheOnlyDataRead) {
    // The authored data alone has no pictures: the build's generated felt and faces must not show.
    fs::path shot = folder / "authored.png";
    Outcome taken =
        run("--assets '" GINRUMMY_ASSETS_DIR "' --screenshot '" + shot.string() + "' --size 320x180");
    ASSERT_EQ(taken.status, 0) << taken.errors;
    std::optional<Bitmap> picture = platform::sdl::loadPng(shot);
    ASSERT_TRUE(picture);
    EXPECT_EQ(tableColours(*picture).felt, 0u);

    // Named as well, the generated art is read after the authored data.
    taken =
        run("--assets '" GINRUMMY_ASSETS_DIR "' --assets '" GINRUMMY_GENERATED_ASSETS_DIR "' --screenshot '" +
            shot.string() + "' --size 320x180");
    ASSERT_EQ(taken.status, 0) << taken.errors;
    picture = platform::sdl::loadPng(shot);
    ASSERT_TRUE(picture);
    TableColours counts = tableColours(*picture);
    EXPECT_GT(counts.felt, counts.total / 10);

    EXPECT_EQ(run("--assets '" + (folder / "none").string() + "' --headless").status, 2);
}
#endif

TEST_F(DisplayModes, WithoutADisplayTheWindowSaysSoInOneLine) {
    Outcome window = run("--seconds 2");
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(std::count(window.errors.begin(), window.errors.end(), '\n'), 1) << window.errors;
    EXPECT_NE(window.errors.find("--screenshot"), std::string::npos) << window.errors;
    EXPECT_NE(window.errors.find("--headless"), std::string::npos) << window.errors;
    EXPECT_EQ(run("--seconds 2", "SDL_VIDEODRIVER=x11").status, 1);
}

TEST_F(DisplayModes, TheWindowLoopRunsOnAnInvisibleDriverWhenAskedFor) {
    Outcome window = run("--seconds 0.3", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(window.status, 0) << window.errors;
}

TEST_F(DisplayModes, WithoutASoundDeviceTheGameSaysSoInOneLineAndPlaysSilently) {
    // The sound library's setting names a card that no machine has, so no device opens here either; a
    // sound driver that does not exist is the other way to have none.
    fs::path noCard = folder / "no-card.conf";
    std::ofstream(noCard) << "pcm.!default { type hw card ginrummy_no_such_card }\n"
                             "ctl.!default { type hw card ginrummy_no_such_card }\n";
    for (const std::string& sound : {"SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" + noCard.string() + "'",
                                     std::string("SDL_AUDIODRIVER=none")}) {
        SCOPED_TRACE(sound);
        Outcome window = run("--seconds 0.3", "SDL_VIDEODRIVER=offscreen " + sound);
        EXPECT_EQ(window.status, 0) << window.errors;
        // One line on sound, and every line in the game's own form: none from a library (a build without
        // generated art also names each picture it misses, the seats' avatars among them, and counts the
        // card pictures it lacks).
        std::istringstream lines(window.errors);
        int aboutSound = 0;
        int warnings = 0;  // the menu's start of the remote configuration tells its steps as info lines
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(
                line.starts_with("warning: [") || line.starts_with("info: [") ||
                line.starts_with("error: [MyResourceManager] LoadSprite(): Could not find file \"Sprites/"))
                << line;
            if (!line.starts_with("info: [")) ++warnings;
            if (line.find("sound device") != std::string::npos) {
                ++aboutSound;
                EXPECT_NE(line.find("] MixerAudioBackend(): no sound device ("), std::string::npos) << line;
            }
        }
        EXPECT_EQ(aboutSound, 1) << window.errors;
        EXPECT_EQ(window.errors.find("ALSA lib"), std::string::npos) << window.errors;
#ifdef GINRUMMY_HAS_ART
        EXPECT_EQ(warnings, 1) << window.errors;
#endif
    }
}

TEST_F(DisplayModes, HeadlessRunsLeaveSdlAlone) {
    // A video driver that does not exist would fail any attempt to start SDL's video.
    Outcome headless = run("--headless --seconds 0.2", "SDL_VIDEODRIVER=none");
    EXPECT_EQ(headless.status, 0) << headless.errors;
    EXPECT_NE(headless.out.find("Ran 12 headless frames"), std::string::npos) << headless.out;
}

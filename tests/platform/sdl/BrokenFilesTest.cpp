// A picture, font or sound that is missing or cannot be decoded is reported once, in the game's words and
// naming the file, however often the game asks for it; nothing crashes and the frames go on. The
// libraries' own complaints never reach the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "../services/TempDir.h"
#include "WaveTone.h"
#include "platform/EngineSystems.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/sdl/Bitmap.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/sdl/OffscreenView.h"
#include "platform/services/AudioSource.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
enum class Kind { Picture, Font, Sound };
enum class Fault { Missing, CutShort, Garbage, DamagedInside };

// What the process writes on its standard error while alive (a library printing for itself).
class StderrCapture {
  public:
    explicit StderrCapture(fs::path file) : mFile(std::move(file)) {
        std::fflush(stderr);
        mSaved = ::dup(2);
        int into = ::open(mFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(into, 2);
        ::close(into);
    }
    ~StderrCapture() { restore(); }
    std::string text() {
        restore();
        std::ifstream in(mFile);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

  private:
    void restore() {
        if (mSaved < 0) return;
        std::fflush(stderr);
        ::dup2(mSaved, 2);
        ::close(mSaved);
        mSaved = -1;
    }
    fs::path mFile;
    int mSaved = -1;
};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string garbage() {
    std::mt19937 random(7);
    std::string bytes(3000, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A good file of the kind, as the game's own would be.
std::string goodFile(Kind kind, const fs::path& scratch) {
    fs::path file = scratch / "good";
    switch (kind) {
        case Kind::Picture: {
            sdl::savePng(sdl::Bitmap(24, 16, {200, 30, 30, 255}), file);
            break;
        }
        case Kind::Font:
            return readBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        case Kind::Sound:
            writeTone(file, 0.5);
            break;
    }
    return readBytes(file);
}

// The good file spoilt: its second half lost, or bytes changed inside its data (a picture's pixels, whose
// checksum then fails while its outline stays whole).
std::string spoilt(Kind kind, Fault fault, const std::string& good) {
    switch (fault) {
        case Fault::CutShort:
            return kind == Kind::Sound ? good.substr(0, 30) : good.substr(0, good.size() / 2);
        case Fault::Garbage:
            return garbage();
        case Fault::DamagedInside: {
            std::string damaged = good;
            size_t data = damaged.find("IDAT") + 4;
            for (size_t at = data + 2; at < data + 10; ++at)
                damaged[at] = static_cast<char>(~damaged[at]);
            return damaged;
        }
        case Fault::Missing:
            break;
    }
    return good;
}

// One world drawing offscreen and playing through the mixer (on SDL's silent driver), its assets in a
// folder of the test's own.
struct Game {
    TempDir assets;
    World world{WorldConfig{assets.path()}};
    GameObject* canvas = nullptr;

    Game() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        installEngineSystems(world);
        ServicesOptions options;
        options.audioBackend = std::make_unique<sdl::MixerAudioBackend>();
        installServices(world, std::move(options));
        sdl::OffscreenView::install(world, 64, 48);
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    GameObject* widget(const std::string& name) {
        GameObject* object = world.createObject(name, canvas);
        object->setRectLayout({{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {40, 20}});
        object->setPosition({32, 24, 0});
        return object;
    }
    // The game asks for the file three times over a few frames, as a screen with three of them would.
    void useThreeTimes(Kind kind, const std::string& resourcePath) {
        for (int time = 0; time < 3; ++time) {
            std::string name = "Use" + std::to_string(time);
            if (kind == Kind::Picture) widget(name)->addComponent<Image>()->setSprite(resourcePath);
            if (kind == Kind::Font) {
                auto* label = widget(name)->addComponent<Text>();
                label->text = "WWWiii";
                label->font = resourcePath;
                label->fontSize = 10 + 4 * time;  // each size is a font of its own to open
                label->preferredWidth();
            }
            if (kind == Kind::Sound) {
                auto* player = widget(name)->addComponent<AudioSource>();
                player->setClip(world.system<AudioSystem>()->loadClip(resourcePath));
                player->play();
            }
            world.step(1.0f / 60.0f);
        }
    }
};
}  // namespace

TEST(BrokenFiles, EachIsReportedOnceByPathAndTheGameGoesOn) {
    struct Case {
        Kind kind;
        Fault fault;
        const char* what;
    };
    const Case cases[] = {
        {Kind::Picture, Fault::Missing, "a picture a template names but nobody made"},
        {Kind::Picture, Fault::CutShort, "a picture cut short by an interrupted copy"},
        {Kind::Picture, Fault::Garbage, "bytes that are no picture at all, named .png"},
        {Kind::Picture, Fault::DamagedInside, "a whole picture whose pixel data is damaged"},
        {Kind::Font, Fault::Missing, "a font a text names that is not there (the default draws it)"},
        {Kind::Font, Fault::CutShort, "a font cut short"},
        {Kind::Font, Fault::Garbage, "bytes that are no font, named .ttf"},
        {Kind::Sound, Fault::Missing, "a sound that is not there"},
        {Kind::Sound, Fault::CutShort, "a sound cut short inside its header"},
        {Kind::Sound, Fault::Garbage, "bytes that are no sound, named .wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir scratch;
        StderrCapture terminal(scratch.path() / "stderr.txt");
        LogCapture log;
        {
            Game game;
            const char* folder = c.kind == Kind::Picture ? "Sprites"
                                 : c.kind == Kind::Font  ? "Font"
                                                         : "Sounds";
            const char* extension = c.kind == Kind::Picture ? ".png" : c.kind == Kind::Font ? ".ttf" : ".wav";
            std::string resourcePath = std::string(folder) + "/Broken";
            fs::path file = game.assets.path() / (resourcePath + extension);
            if (c.fault != Fault::Missing)
                writeBytes(file, spoilt(c.kind, c.fault, goodFile(c.kind, scratch.path())));

            game.useThreeTimes(c.kind, resourcePath);
            game.world.step(1.0f / 60.0f);  // and the frames go on

            std::vector<std::string> warnings = log.lines(LogLevel::Warning);
            EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
            // In the game's form, naming the file (or, when there is none, the path and the folder looked
            // in).
            std::string named = c.fault == Fault::Missing ? "\"" + resourcePath + "\"" : file.string();
            for (const std::string& warning : warnings) {
                EXPECT_TRUE(warning.starts_with('[') && warning.find("(): ") != std::string::npos) << warning;
                EXPECT_NE(warning.find(named), std::string::npos) << warning;
                if (c.fault == Fault::Missing) {
                    EXPECT_NE(warning.find(game.assets.path().string()), std::string::npos) << warning;
                }
            }
            EXPECT_TRUE(log.lines(LogLevel::Error).empty()) << log.lines(LogLevel::Error).front();
        }
        EXPECT_EQ(terminal.text(), "");  // no library printed a line of its own
    }
}

TEST(BrokenFiles, AGoodFileOfEachKindIsUsedWithoutAWord) {
    // Asked for the same way as in the table above, so that table fails for the fault alone.
    for (Kind kind : {Kind::Picture, Kind::Font, Kind::Sound}) {
        TempDir scratch;
        LogCapture log;
        Game game;
        const char* folder = kind == Kind::Picture ? "Sprites" : kind == Kind::Font ? "Font" : "Sounds";
        const char* extension = kind == Kind::Picture ? ".png" : kind == Kind::Font ? ".ttf" : ".wav";
        std::string resourcePath = std::string(folder) + "/Good";
        writeBytes(game.assets.path() / (resourcePath + extension), goodFile(kind, scratch.path()));
        game.useThreeTimes(kind, resourcePath);
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
        if (kind == Kind::Picture) {
            sdl::Rgba centre = game.world.system<sdl::OffscreenView>()->pixelAt({32, 24});
            EXPECT_EQ(centre, (sdl::Rgba{200, 30, 30, 255}));  // the picture is drawn
        }
        if (kind == Kind::Font) {
            Text* label = game.canvas->find("Use0")->getComponent<Text>();
            EXPECT_NE(label->preferredWidth(), EstimatedTextMeasurer().lineWidth("WWWiii", resourcePath, 10));
        }
        if (kind == Kind::Sound) {
            EXPECT_NE(game.world.system<AudioSystem>()->loadClip(resourcePath), nullptr);
        }
    }
}

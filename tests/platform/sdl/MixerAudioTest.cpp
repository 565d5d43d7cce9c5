// Sounds through SDL2_mixer on SDL's silent "dummy" sound driver, so the mixer really plays them. The
// backend's clock is the test's, so delays, pauses and ends fall where the test puts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "WaveTone.h"
#include "platform/World.h"
#include "platform/sdl/MixerAudioBackend.h"
#include "platform/services/AudioSource.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/Services.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// Gives each test a mixer whose clock reads `now`, and two generated tones of 0.5 s and 8 s. Time
// stands still until a test calls at(), so expected positions can be worked out exactly.
struct MixerAudio : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / ("mixer_audio_" + std::to_string(::getpid()));
    double now = 100;
    // Declared after `now`, which its clock reads through `this`, so it is destroyed first.
    std::unique_ptr<sdl::MixerAudioBackend> mixer;

    // The driver variable is set before the mixer is built, because SDL reads it when audio
    // starts.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        fs::create_directories(folder / "Sounds");
        writeTone(folder / "Sounds" / "sfx_short.wav", 0.5);
        writeTone(folder / "Sounds" / "bgm_long.wav", 8);
        mixer = std::make_unique<sdl::MixerAudioBackend>([this] { return now; });
        ASSERT_TRUE(mixer->hasDevice());
    }
    void TearDown() override {
        // The mixer goes first, so no sound is in use when its file is deleted.
        mixer.reset();
        fs::remove_all(folder);
    }
    // `seconds` is taken on trust from the caller, so it has to match the length SetUp wrote for
    // that name.
    std::shared_ptr<AudioClip> clip(const char* name, double seconds) {
        return mixer->makeClip(std::string("Sounds/") + name,
                               folder / "Sounds" / (std::string(name) + ".wav"), seconds);
    }
    // The clock moves before the update, so that the mixer acts on whatever delay or end has come
    // due by `time`.
    void at(double time) {
        now = time;
        mixer->update();
    }
};
}  // namespace

TEST_F(MixerAudio, ADelayedSoundStartsPausesResumesAndEnds) {
    auto longClip = clip("bgm_long", 8);
    ASSERT_NE(longClip, nullptr);
    VoiceId voice = mixer->createVoice();
    // Asked for at 100 with a 0.5 s delay, so the sound itself begins at 100.5 and is 0.1 s in at
    // 100.6.
    mixer->play(voice, longClip, false, 0.5f, 0.8f);
    at(100.2);  // inside the delay: playing, at the start, not yet heard
    EXPECT_TRUE(mixer->isPlaying(voice));
    EXPECT_DOUBLE_EQ(mixer->position(voice), 0);
    EXPECT_FALSE(mixer->mixing(voice));
    at(100.6);
    EXPECT_TRUE(mixer->mixing(voice));
    EXPECT_NEAR(mixer->position(voice), 0.1, 1e-9);

    mixer->pause(voice);
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_FALSE(mixer->mixing(voice));
    at(150);
    EXPECT_NEAR(mixer->position(voice), 0.1, 1e-9);  // kept while paused
    mixer->resume(voice);
    EXPECT_TRUE(mixer->mixing(voice));
    // Resumed at 150 with 0.1 s played, so three seconds later it stands at 3.1.
    at(153);
    EXPECT_NEAR(mixer->position(voice), 3.1, 1e-9);
    // At the resume 7.9 s of the 8 were left, so the end fell at 157.9.
    at(158);  // past the end
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_DOUBLE_EQ(mixer->position(voice), 0);

    mixer->play(voice, longClip, false, 0, 1);
    at(159);
    mixer->stop(voice);  // rewinds
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_FALSE(mixer->mixing(voice));
    EXPECT_DOUBLE_EQ(mixer->position(voice), 0);
}

TEST_F(MixerAudio, APauseInsideTheDelayKeepsTheRestOfIt) {
    VoiceId voice = mixer->createVoice();
    mixer->play(voice, clip("bgm_long", 8), false, 1, 1);
    // 0.4 s of the one-second delay is used up here; the time spent paused does not count towards
    // it.
    at(100.4);
    mixer->pause(voice);
    at(120);
    mixer->resume(voice);  // 0.6 s of the delay left
    // The sound is now due at 120.6: still waiting at 120.5, and 0.1 s in at 120.7.
    at(120.5);
    EXPECT_FALSE(mixer->mixing(voice));
    EXPECT_TRUE(mixer->isPlaying(voice));
    at(120.7);
    EXPECT_TRUE(mixer->mixing(voice));
    EXPECT_NEAR(mixer->position(voice), 0.1, 1e-9);
}

TEST_F(MixerAudio, LoopsRepeatUntilTurnedOffThenFinishTheirPass) {
    VoiceId music = mixer->createVoice();
    mixer->play(music, clip("sfx_short", 0.5), true, 0, 0.3f);
    // 1.2 s into a 0.5 s loop is two whole passes and 0.2 s of the third.
    at(101.2);
    EXPECT_TRUE(mixer->isPlaying(music));
    EXPECT_NEAR(mixer->position(music), 0.2, 1e-9);
    // The third pass began at 101.0 and may still finish, so the sound plays at 101.45 and is over
    // by 101.55.
    mixer->setLoop(music, false);
    at(101.45);
    EXPECT_TRUE(mixer->isPlaying(music));
    EXPECT_NEAR(mixer->position(music), 0.45, 1e-9);
    at(101.55);
    EXPECT_FALSE(mixer->isPlaying(music));
}

TEST_F(MixerAudio, EveryPlayerHasItsOwnChannelAndNoClipPlaysNothing) {
    auto longClip = clip("bgm_long", 8);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 20; ++i)  // more players than the mixer starts with
        voices.push_back(mixer->createVoice());
    for (VoiceId voice : voices)
        mixer->play(voice, longClip, false, 0, 0.5f);
    // Checked only once all 20 have started, so a later voice that took an earlier one's channel
    // would show up here.
    for (VoiceId voice : voices)
        EXPECT_TRUE(mixer->mixing(voice)) << voice;
    mixer->stop(voices[3]);
    EXPECT_FALSE(mixer->mixing(voices[3]));
    EXPECT_TRUE(mixer->mixing(voices[4]));
    mixer->releaseVoice(voices[4]);
    // Stopping voice 3 keeps it in the count; only releasing voice 4 lowers it. Asking about a
    // released voice is allowed and answers false.
    EXPECT_EQ(mixer->voiceCount(), 19u);
    EXPECT_FALSE(mixer->isPlaying(voices[4]));

    VoiceId silent = mixer->createVoice();
    mixer->play(silent, nullptr, false, 0, 1);
    EXPECT_FALSE(mixer->isPlaying(silent));
    EXPECT_EQ(mixer->makeClip("Sounds/bad", folder / "Sounds" / "missing.wav", 1), nullptr);
}

TEST_F(MixerAudio, AnAudioPlayerInTheWorldIsHeard) {
    mixer.reset();  // one device at a time
    auto device = std::make_unique<sdl::MixerAudioBackend>();
    // Ownership moves to the services below, so this plain pointer is how the test still asks the
    // mixer what is heard. It is used only while the world lives.
    sdl::MixerAudioBackend* heard = device.get();
    World world(WorldConfig{folder});
    ServicesOptions options;
    options.audioBackend = std::move(device);
    installServices(world, std::move(options));
    auto* player = world.createObject("Music")->addComponent<AudioSource>();
    player->setClip(world.system<AudioSystem>()->loadClip("Sounds/bgm_long"));
    ASSERT_NE(player->clip(), nullptr);
    EXPECT_NEAR(player->clip()->duration(), 8, 1e-3);
    player->setLoop(true);
    player->play();
    // With no delay the sound is mixing straight after play(), before any world step.
    EXPECT_TRUE(heard->mixing(player->voice()));
    player->setVolume(0.2f);
    player->pause();
    EXPECT_FALSE(heard->mixing(player->voice()));
    player->resume();
    EXPECT_TRUE(heard->mixing(player->voice()));
    world.step(1.0f / 60.0f);
    EXPECT_TRUE(player->isPlaying());
}

/*
 * Checks wave file durations, clip loading, player behaviour and the headless backend that records
 * sound calls. Wave files are built in memory and written to a temporary asset folder, or a clip
 * is given a duration without any file. An AudioSource then plays the clip while the world clock
 * advances in fixed frames, and the tests compare the state of the player with the calls and
 * voices seen by the recorder. No sound device is involved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "TempDir.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/AudioSource.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "platform/services/Services.h"
#include "platform/services/WavFile.h"

using namespace platform;

namespace {

// Wave files store numbers with the low byte first: 22050 is 0x5622 and is written as 0x22, 0x56.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}
void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

struct WaveShape {
    std::uint32_t sampleRate;
    std::uint16_t channels;
    std::uint16_t bitsPerSample;
    std::uint32_t frames;
    bool oddChunkBeforeData;                        // a metadata chunk of odd length, padded
    std::optional<std::uint32_t> declaredDataSize;  // a header that claims more than the file holds
};

// Builds a complete wave file in memory whose samples are zero bytes, since only the header fields
// and lengths matter here.
std::string waveFile(const WaveShape& shape) {
    // Bytes in one frame across the channels. Stereo 16-bit gives 2 * 16 / 8 = 4, so 88200 frames
    // take 352800 bytes.
    std::uint16_t blockAlign = static_cast<std::uint16_t>(shape.channels * shape.bitsPerSample / 8);
    std::uint32_t dataSize = shape.frames * blockAlign;
    std::string body = "WAVE";
    body += "fmt ";
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(body, 16);
    put16(body, 1);  // PCM
    put16(body, shape.channels);
    put32(body, shape.sampleRate);
    put32(body, shape.sampleRate * blockAlign);
    put16(body, blockAlign);
    put16(body, shape.bitsPerSample);
    if (shape.oddChunkBeforeData) {
        body += "LIST";
        // The declared length leaves out the pad byte, so a reader has to skip 6 bytes to reach
        // the data chunk. One that skips only 5 would misread the next chunk name.
        put32(body, 5);
        body += "INFOx";
        body += '\0';  // pad byte
    }
    body += "data";
    // Only the declared size can be overridden; the bytes appended below still match the frame
    // count.
    put32(body, shape.declaredDataSize.value_or(dataSize));
    body += std::string(dataSize, '\0');
    std::string file = "RIFF";
    // The size in the outer header covers what comes after it, including the WAVE mark.
    put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

// Member order matters: the folder must exist before the world that uses its path, and the
// services need the world. Destruction runs the other way round. The recorder and audio references
// point into what installServices returned.
struct Audio : ::testing::Test {
    TempDir assets;
    World world{WorldConfig{assets.path()}};
    InstalledServices services = installServices(world);
    HeadlessAudioBackend& recorder = *services.headlessAudio;
    AudioSystem& audio = *services.audio;

    // Registering a duration first lets loadClip succeed without a file on disk.
    AudioSource* player(const std::string& clipPath, double duration) {
        audio.setClipDuration(clipPath, duration);
        auto* source = world.createObject("player")->addComponent<AudioSource>();
        source->setClip(audio.loadClip(clipPath));
        return source;
    }
    // Takes an absolute time and turns it into the remaining span. The times used are multiples of
    // the 0.125 second frame, which binary floating point holds exactly, so positions can be
    // compared without a tolerance.
    void advanceTo(double time) { world.advance(time - world.time().time, 0.125f); }
};

}  // namespace

TEST(WaveHeader, DurationComesFromTheFormatAndDataChunks) {
    struct Case {
        const char* what;
        WaveShape shape;
        double seconds;
    };
    // Seconds are data bytes divided by bytes per second. The last case declares 1,000,000 bytes,
    // which would be 125 seconds at 8000 bytes per second, but the file holds 4000, so the answer
    // is 0.5.
    const Case cases[] = {
        {"mono 16-bit", {22050, 1, 16, 11025, false, {}}, 0.5},
        {"stereo 16-bit", {44100, 2, 16, 88200, false, {}}, 2.0},
        {"8-bit with a padded metadata chunk first", {8000, 1, 8, 2000, true, {}}, 0.25},
        {"data chunk longer than the file", {8000, 1, 8, 4000, false, 1'000'000}, 0.5},
    };
    for (const Case& c : cases) {
        std::optional<double> seconds = wavDuration(waveFile(c.shape));
        ASSERT_TRUE(seconds) << c.what;
        EXPECT_DOUBLE_EQ(*seconds, c.seconds) << c.what;
    }
    std::string good = waveFile({22050, 1, 16, 100, false, {}});
    EXPECT_FALSE(wavDuration("RIFF....WAVE"));         // no chunks at all
    EXPECT_FALSE(wavDuration("ID3\x03 an mp3 file"));  // not a wave file
    // The format fields start at byte 20, so 30 bytes leave only 10 of the 16.
    EXPECT_FALSE(wavDuration(good.substr(0, 30)));     // format chunk cut short
    std::string noFormat = good;
    // Byte 12 is where the name of the format chunk begins. The replacement has the same length,
    // so the chunk sizes stay valid and only the format is missing.
    noFormat.replace(12, 4, "junk");  // the data comes without a format before it
    EXPECT_FALSE(wavDuration(noFormat));
}

TEST_F(Audio, ClipsAreFoundByPathAndNamedAfterTheirFile) {
    assets.write("Sounds/sfx_click.wav", waveFile({22050, 1, 16, 5512, false, {}}));
    assets.write("Sounds/broken.wav", "this is not a sound");
    LogCapture log;

    auto click = audio.loadClip("Sounds/sfx_click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name(), "sfx_click");
    EXPECT_EQ(click->resourcePath(), "Sounds/sfx_click");
    // 5512 frames at 22050 per second are about 0.24998 seconds, hence the tolerance.
    EXPECT_NEAR(click->duration(), 0.25, 1e-4);
    EXPECT_EQ(audio.loadClip("Sounds/sfx_click"), click);  // loaded once

    // A missing file and an unreadable one both give null with a warning, not an exception.
    EXPECT_EQ(audio.loadClip("Sounds/sfx_missing"), nullptr);
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1u);  // said once, naming where it was looked for
    EXPECT_TRUE(log.contains(
        LogLevel::Warning,
        "\"Sounds/sfx_missing\" (looked for Sounds/sfx_missing.wav in " + assets.path().string()));
    EXPECT_EQ(audio.loadClip("Sounds/broken"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "broken.wav"));

    audio.setClipDuration("Sounds/Music/bgm_menu", 42.5);  // tests need no file
    auto music = audio.loadClip("Sounds/Music/bgm_menu");
    ASSERT_TRUE(music);
    EXPECT_EQ(music->name(), "bgm_menu");
    EXPECT_DOUBLE_EQ(music->duration(), 42.5);
}

TEST_F(Audio, RecorderSeesEveryCallWithClipLoopDelayAndVolume) {
    AudioSource* source = player("Sounds/sfx_win", 2.0);
    // Volume and loop are set before play, so they travel with the Play call and add no calls of
    // their own; that is why four calls are expected below.
    source->setVolume(0.4f);
    source->setLoop(true);
    source->play(0.5f);
    advanceTo(1.0);
    source->pause();
    source->resume();
    source->stop();

    const auto& calls = recorder.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::Play);
    EXPECT_EQ(calls[0].clipName, "sfx_win");
    EXPECT_EQ(calls[0].clipPath, "Sounds/sfx_win");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].delay, 0.5f);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.4f);
    EXPECT_DOUBLE_EQ(calls[0].time, 0.0);
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::Pause);
    EXPECT_DOUBLE_EQ(calls[1].time, 1.0);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::Resume);
    EXPECT_EQ(calls[3].kind, AudioCall::Kind::Stop);
    EXPECT_EQ(calls[3].clipName, "sfx_win");
    // Lists names from Play calls only, so pausing, resuming and stopping add nothing.
    EXPECT_EQ(recorder.playedClipNames(), std::vector<std::string>{"sfx_win"});
}

TEST_F(Audio, ClipsPlayForTheirDurationOnTheFrameClock) {
    AudioSource* once = player("Sounds/sfx_deal", 1.0);
    // Starts sounding at 0.5 and ends at 1.5. Its position stays 0 during the delay and goes back
    // to 0 after the end.
    once->play(0.5f);
    AudioSource* looped = player("Sounds/bgm", 1.0);
    looped->setLoop(true);
    looped->play();

    advanceTo(0.25);
    EXPECT_TRUE(once->isPlaying());  // waiting out its delay counts as playing
    EXPECT_DOUBLE_EQ(once->time(), 0.0);
    advanceTo(1.0);
    EXPECT_DOUBLE_EQ(once->time(), 0.5);
    advanceTo(1.625);
    EXPECT_FALSE(once->isPlaying());  // ended at 1.5
    EXPECT_DOUBLE_EQ(once->time(), 0.0);
    EXPECT_FALSE(recorder.voice(once->voice()).playing);

    EXPECT_TRUE(looped->isPlaying());
    // The position wraps at the clip length: 1.625 seconds into a one second loop is 0.625.
    EXPECT_DOUBLE_EQ(looped->time(), 0.625);
    looped->setLoop(false);  // leaving the loop plays the current round to its end
    advanceTo(1.875);
    EXPECT_TRUE(looped->isPlaying());
    advanceTo(2.0);
    // Reaching the end exactly already counts as finished.
    EXPECT_FALSE(looped->isPlaying());
}

TEST_F(Audio, APausedPlayerKeepsItsPositionUntilResumed) {
    AudioSource* source = player("Sounds/sfx_coin", 1.0);
    source->play();
    advanceTo(0.375);
    source->pause();
    // The long wait would finish the clip many times over if a paused player kept moving.
    advanceTo(5.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(source->time(), 0.375);
    EXPECT_TRUE(recorder.voice(source->voice()).paused);

    source->resume();
    advanceTo(5.5);
    EXPECT_DOUBLE_EQ(source->time(), 0.875);
    // Resumed at 5.0 with 0.625 seconds left, so the clip ends at 5.625.
    advanceTo(5.625);
    EXPECT_FALSE(source->isPlaying());
}

// The sound manager reuses an effect player only when it is free; a paused one never is.
TEST_F(Audio, APlayerIsFreeWithoutAClipOrWhenNeitherPlayingNorAdvanced) {
    // Waits are relative because the cases share one world, whose clock keeps running from case to
    // case.
    auto wait = [this](double seconds) { world.advance(seconds, 0.125f); };
    struct Case {
        const char* state;
        std::function<void(AudioSource&)> prepare;
        bool free;
    };
    // The clip lasts 0.75 seconds. Pausing at 0.25 leaves 0.5, and a wait of 5 seconds shows that
    // a paused player does not become free with time, whereas one left playing for 1.0 second
    // does.
    const Case cases[] = {
        {"never given a clip", [](AudioSource& s) { s.setClip(nullptr); }, true},
        {"given a clip, never played", [](AudioSource&) {}, true},
        {"playing", [&](AudioSource& s) { s.play(), wait(0.25); }, false},
        {"waiting out its start delay", [&](AudioSource& s) { s.play(2.0f), wait(0.25); }, false},
        {"paused halfway", [&](AudioSource& s) { s.play(), wait(0.25), s.pause(), wait(5); }, false},
        {"finished", [&](AudioSource& s) { s.play(), wait(1.0); }, true},
        {"stopped halfway", [&](AudioSource& s) { s.play(), wait(0.25), s.stop(); }, true},
        {"started without its clip", [&](AudioSource& s) { s.setClip(nullptr), s.play(), wait(0.25); }, true},
    };
    for (const Case& c : cases) {
        AudioSource* source = player("Sounds/sfx_flip", 0.75);
        c.prepare(*source);
        EXPECT_EQ(source->isFree(), c.free) << c.state;
    }
}

TEST_F(Audio, AMissingClipStillTakesAndStartsThePlayerButPlaysNothing) {
    LogCapture log;
    auto* source = world.createObject("sfx")->addComponent<AudioSource>();
    // loadClip returns null here. The player still accepts it, gets a voice and sends a Play call
    // with an empty name, but stays free for reuse.
    source->setClip(audio.loadClip("Sounds/sfx_nowhere"));
    source->play();

    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].kind, AudioCall::Kind::Play);
    EXPECT_EQ(recorder.calls()[0].clipName, "");
    EXPECT_NE(source->voice(), 0u);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isFree());
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no sound \"Sounds/sfx_nowhere\""));
}

TEST_F(Audio, VolumeIsClampedAndReachesAPlayingVoiceAtOnce) {
    AudioSource* source = player("Sounds/bgm", 10.0);
    source->setVolume(1.7f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->play();
    // Unlike a change before play, this one produces a Volume call, since a voice is already
    // playing.
    source->setVolume(-0.2f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_FLOAT_EQ(recorder.voice(source->voice()).volume, 0.0f);
    EXPECT_EQ(recorder.calls().back().kind, AudioCall::Kind::Volume);
    EXPECT_TRUE(source->isPlaying());  // silenced, not stopped
}

TEST_F(Audio, TemplatesNameTheClipAndPlayersGiveBackTheirVoices) {
    // Must come before the template is instantiated, because the template names its component by
    // type.
    registerPlatformComponents();
    assets.write("Sounds/sfx_touch_card.wav", waveFile({8000, 1, 8, 800, false, {}}));
    GameObject* object = world.instantiateTree(nlohmann::json::parse(R"({
        "name": "MySoundManager",
        "components": [{"type": "AudioSource", "clip": "Sounds/sfx_touch_card", "loop": true, "volume": 0.5}]
    })"));
    auto* source = object->getComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip());
    EXPECT_EQ(source->clip()->name(), "sfx_touch_card");
    // 800 one-byte frames at 8000 per second.
    EXPECT_NEAR(source->clip()->duration(), 0.1, 1e-9);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);

    source->play();
    EXPECT_EQ(recorder.voiceCount(), 1u);
    object->setActive(false);  // a player that is switched off falls silent
    EXPECT_EQ(recorder.calls().back().kind, AudioCall::Kind::Stop);
    world.destroy(object);
    // The voice is gone once the world has stepped after the destroy.
    world.step(0.125f);
    EXPECT_EQ(recorder.voiceCount(), 0u);
}

TEST_F(Audio, AnInactivePlayerRefusesToPlay) {
    AudioSource* source = player("Sounds/sfx_click", 0.1);
    source->gameObject()->setActive(false);
    LogCapture log;
    source->play();
    // The refusal happens before the backend, so the recorder sees nothing.
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot play while it is inactive"));
}

TEST_F(Audio, VibrationsAreCounted) {
    audio.vibrate();
    audio.vibrate();
    EXPECT_EQ(recorder.vibrationCount(), 2);
}

// A long headless run makes millions of sound calls: the recorder keeps the recent ones and counts all.
TEST(AudioRecorder, KeepsTheRecentCallsAndCountsThemAll) {
    double now = 0;
    // The clock is passed in as a function, so no world is needed; 4 is the least number of recent
    // calls to keep.
    HeadlessAudioBackend recorder([&] { return now; }, 4);
    const VoiceId voice = recorder.createVoice();
    // Each volume carries the number of its call, which shows later which calls survived. If 6
    // were kept, they would be calls 20 to 25, with volumes 0.20 to 0.25. Creating the voice is
    // not counted as a call.
    for (int i = 1; i <= 25; ++i)
        recorder.setVolume(voice, static_cast<float>(i) / 100);
    EXPECT_EQ(recorder.callCount(), 25u);
    ASSERT_GE(recorder.calls().size(), 4u);
    EXPECT_LE(recorder.calls().size(), 8u);
    // The newest last, and none lost among those kept.
    for (size_t i = 0; i < recorder.calls().size(); ++i)
        EXPECT_FLOAT_EQ(recorder.calls()[i].volume,
                        static_cast<float>(25 - recorder.calls().size() + 1 + i) / 100);
}

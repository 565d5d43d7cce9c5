/*
 * Runs MySoundManager in a World with a headless audio backend and checks the calls that the
 * backend recorded. A Session sets up the world, the preference store and the clip lengths; a test
 * then calls the manager, moves the world's clock and reads the calls back by kind and voice.
 * Volumes and switches live in the preference store, so tests also read and write its keys
 * directly. Effects share a pool of players that grows when none is free, while music has one
 * player of its own. The manager is fetched only after a Session has been built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "../platform/services/TempDir.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/services/AudioSource.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "platform/services/Services.h"
#include "support/MySoundManager.h"
#include "support/SupportComponents.h"

using namespace platform;

namespace {

// A run of the app: a world with its preference store in `folder` and the headless sound device.
struct Session {
    explicit Session(const std::filesystem::path& folder) : world(WorldConfig{folder}) {
        // The store's file lies in the given folder, so a later Session on the same folder reads
        // what an earlier one saved.
        world.setPreferences(std::make_unique<Preferences>(folder / Preferences::kFileName));
        // These lengths decide when a player counts as finished, and the times used in the tests
        // rest on them: at 0.75 s sfx_flip (0.5 s) is over while sfx_deal (1 s) still plays.
        audio().setClipDuration("Sounds/sfx_click", 0.25);
        audio().setClipDuration("Sounds/sfx_deal", 1.0);
        audio().setClipDuration("Sounds/sfx_flip", 0.5);
        audio().setClipDuration("Sounds/sfx_win", 2.0);
        audio().setClipDuration("Sounds/Music/bgm_menu", 30.0);
        audio().setClipDuration("Sounds/Music/bgm_game", 40.0);
    }
    AudioSystem& audio() { return *services.audio; }
    HeadlessAudioBackend& recorder() { return *services.headlessAudio; }
    Preferences& store() { return *world.preferences(); }
    // Takes a point on the world's clock, not a duration: advanceTo(3.0) at 0.75 advances by 2.25.
    // Targets within a test therefore have to rise.
    void advanceTo(double time) { world.advance(time - world.time().time, 0.125f); }

    World world;
    // Has to stay below world, since members are initialised in declaration order and this
    // initialiser uses the world. The constructor body runs after both, which is why it can
    // already call audio().
    InstalledServices services = installServices(world);
};

// Keeps the order in which the calls were recorded, so tests can compare whole sequences and take
// back() as the latest one.
std::vector<AudioCall> callsOf(const HeadlessAudioBackend& recorder, AudioCall::Kind kind) {
    std::vector<AudioCall> found;
    for (const AudioCall& call : recorder.calls())
        if (call.kind == kind) found.push_back(call);
    return found;
}

std::vector<VoiceId> voicesOf(const std::vector<AudioCall>& calls) {
    std::vector<VoiceId> voices;
    for (const AudioCall& call : calls)
        voices.push_back(call.voice);
    return voices;
}

struct Sound : ::testing::Test {
    // Declared first so that it is destroyed last: the session works on files in this folder and
    // has to be gone before it.
    TempDir folder;
    Session session{folder.path()};
    HeadlessAudioBackend& recorder = session.recorder();
    MySoundManager* sound = nullptr;

    // ASSERT macros cannot be used in a constructor. A fatal failure in SetUp() also keeps the
    // test body from running with a null manager.
    void SetUp() override {
        sound = MySoundManager::Instance();
        ASSERT_NE(sound, nullptr);
    }
    // back() needs at least one recorded Play, so call this only after a sound was started, and
    // not straight after clearCalls().
    VoiceId lastPlayedVoice() const { return callsOf(recorder, AudioCall::Kind::Play).back().voice; }
};

}  // namespace

TEST_F(Sound, InstanceIsOneSurvivingObjectWithOnlyTheMusicPlayer) {
    EXPECT_EQ(MySoundManager::Instance(), sound);
    GameObject* host = session.world.findRoot("MySoundManager");
    ASSERT_EQ(host, sound->gameObject());
    // No effect has been played yet, so the only source is the one for music. Effect players are
    // added to this same object later, on demand.
    ASSERT_EQ(host->getComponents<AudioSource>().size(), 1u);
    EXPECT_EQ(host->getComponent<AudioSource>(), sound->MusicPlayer());
    EXPECT_TRUE(sound->EffectPlayers().empty());

    // The loaded level holds no manager of its own. The host is compared by address afterwards:
    // the object itself has to outlive the level change, not just its name.
    session.world.resources().setOverride("Levels/Stage", R"({"objects": [{"name": "Canvas"}]})");
    ASSERT_TRUE(session.world.loadLevel("Stage"));
    session.world.step(0.016f);
    EXPECT_EQ(session.world.findRoot("MySoundManager"), host);
    EXPECT_EQ(MySoundManager::Instance(), sound);
}

TEST(SoundInstance, AManagerInTheLoadedLevelIsTakenInsteadOfANewOne) {
    TempDir folder;
    Session session(folder.path());
    session.world.resources().setOverride(
        "Levels/Stage", R"({"objects": [{"name": "Audio", "components": [{"type": "MySoundManager"}]}]})");
    // The level refers to the component by its type name, so the support components are registered
    // before the level is loaded.
    registerSupportComponents();
    ASSERT_TRUE(session.world.loadLevel("Stage"));
    session.world.step(0.016f);

    MySoundManager* sound = MySoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->name(), "Audio");
    // Had Instance() overlooked the manager in the level, it would have made a root object of this
    // name, as it does in the fixture's tests.
    EXPECT_EQ(session.world.findRoot("MySoundManager"), nullptr);
    ASSERT_NE(sound->MusicPlayer(), nullptr);  // the level's manager makes its music player too
    sound->PlaySFX("Sounds/sfx_click");
    // A clip's name is the last part of its path, without the folders.
    EXPECT_EQ(session.recorder().playedClipNames(), std::vector<std::string>{"sfx_click"});
}

TEST_F(Sound, AnEmptyStoreReadsEverythingOnWithoutWritingIt) {
    EXPECT_FLOAT_EQ(sound->VolumeBGM(), 1.0f);
    EXPECT_FLOAT_EQ(sound->VolumeSFX(), 1.0f);
    EXPECT_TRUE(sound->IsEnableBGM());
    EXPECT_TRUE(sound->IsEnableSFX());
    EXPECT_TRUE(sound->IsEnableVibrate());
    // The defaults come from the reads alone. A getter that saved its default would leave an entry
    // here.
    EXPECT_TRUE(session.store().entries().empty());
}

TEST_F(Sound, VolumesAreClampedWhenWrittenAndReadBackFromTheStore) {
    struct Case {
        float written;
        float stored;
        bool enabled;
    };
    // NaN gets a row because every ordering comparison with it is false, so a careless clamp could
    // let it through; it has to end up as 0, which means off. Infinity clamps to 1 like any other
    // value that is too large.
    const Case cases[] = {
        {1.7f, 1.0f, true},
        {-0.2f, 0.0f, false},
        {0.35f, 0.35f, true},
        {0.0f, 0.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
        {std::numeric_limits<float>::infinity(), 1.0f, true},
    };
    for (const Case& c : cases) {
        sound->VolumeSFX(c.written);
        sound->VolumeBGM(c.written);
        // The fallback of -1 lies outside the range 0 to 1, so a missing key cannot pass for a
        // stored 0.
        EXPECT_FLOAT_EQ(session.store().getFloat("MySFX_Volume", -1), c.stored) << c.written;
        EXPECT_FLOAT_EQ(session.store().getFloat("MyBGM_Volume", -1), c.stored) << c.written;
        EXPECT_FLOAT_EQ(sound->VolumeSFX(), c.stored) << c.written;
        // On or off follows from the stored volume: 0.35 counts as on, 0 as off.
        EXPECT_EQ(sound->IsEnableSFX(), c.enabled) << c.written;
        EXPECT_EQ(sound->IsEnableBGM(), c.enabled) << c.written;
    }
    // Reads go to the store every time: a change made behind the manager's back is seen.
    session.store().setFloat("MyBGM_Volume", 0.6f);
    EXPECT_FLOAT_EQ(sound->VolumeBGM(), 0.6f);
}

// A switch and its volume are one stored number. Switching on at 0.4 writes 1, and music switched
// off and on again comes back at 1 as well, so a caller who wants the earlier level has to
// remember it.
TEST_F(Sound, SwitchesWriteAWholeVolumeAndLoseTheOneInBetween) {
    sound->VolumeSFX(0.4f);
    sound->VolumeBGM(0.4f);
    sound->IsEnableSFX(true);
    sound->IsEnableBGM(false);
    EXPECT_FLOAT_EQ(session.store().getFloat("MySFX_Volume"), 1.0f);
    EXPECT_FLOAT_EQ(session.store().getFloat("MyBGM_Volume", -1), 0.0f);
    sound->IsEnableBGM(true);
    EXPECT_FLOAT_EQ(sound->VolumeBGM(), 1.0f);
}

TEST_F(Sound, VibrationNeedsExactlyOneInTheStore) {
    struct Case {
        int stored;
        bool enabled;
    };
    // 2 and -1 rule out a looser check such as non-zero or greater than zero.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        session.store().setInt("MyVibrate", c.stored);
        // The count keeps running through the loop, so each round measures the difference from its
        // own start.
        int before = recorder.vibrationCount();
        EXPECT_EQ(sound->IsEnableVibrate(), c.enabled) << c.stored;
        sound->Vibrate();
        EXPECT_EQ(recorder.vibrationCount() - before, c.enabled ? 1 : 0) << c.stored;
    }
    sound->IsEnableVibrate(true);
    EXPECT_EQ(session.store().getInt("MyVibrate"), 1);
    sound->IsEnableVibrate(false);
    EXPECT_EQ(session.store().getInt("MyVibrate", -1), 0);
}

TEST(SoundSettings, PersistAcrossARestartOfTheStore) {
    TempDir folder;
    {
        // The inner scope ends the first run: its world is destroyed before the second one is
        // built, which leaves the stored file as the carrier of the settings.
        Session first(folder.path());
        MySoundManager* sound = MySoundManager::Instance();
        sound->VolumeSFX(0.25f);
        sound->IsEnableBGM(false);
        sound->IsEnableVibrate(false);
        first.world.setPreferences(nullptr);  // the store is closed before the next run opens it
    }
    Session second(folder.path());
    // Fetched anew, because the first manager was part of a world that no longer exists.
    MySoundManager* sound = MySoundManager::Instance();
    EXPECT_FLOAT_EQ(sound->VolumeSFX(), 0.25f);
    EXPECT_FLOAT_EQ(sound->VolumeBGM(), 0.0f);
    EXPECT_FALSE(sound->IsEnableBGM());
    EXPECT_FALSE(sound->IsEnableVibrate());

    // The restored volumes are the ones the new run plays at.
    sound->PlaySFX("Sounds/sfx_click");
    sound->PlayBGM("Sounds/Music/bgm_menu");
    auto plays = callsOf(second.recorder(), AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    // Music that is switched off is still started, only at volume 0.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.0f);
    sound->Vibrate();
    EXPECT_EQ(second.recorder().vibrationCount(), 0);
}

TEST_F(Sound, RecorderSeesPathLoopDelayAndVolumeOfEveryForm) {
    // The two volumes differ so that the table shows which setting each play used: 0.5 for
    // effects, 0.8 for music.
    sound->VolumeSFX(0.5f);
    sound->VolumeBGM(0.8f);
    auto win = session.audio().loadClip("Sounds/sfx_win");
    sound->PlaySFX("Sounds/sfx_deal", 0);  // a plain 0 is the delay of a single play
    // The type of the second argument picks the meaning: a bool is the loop flag, with an optional
    // delay after it, while a number is the delay of a play that does not loop. So true loops at
    // once, and 0.75f waits 0.75 s and plays once.
    sound->PlaySFX("Sounds/sfx_flip", true, 0.25f);
    sound->PlaySFX("Sounds/sfx_click", false);
    sound->PlaySFX(win, 0.75f);
    sound->PlaySFX(win, true);
    // Given only a path, music loops.
    sound->PlayBGM("Sounds/Music/bgm_menu");
    sound->PlayBGM(session.audio().loadClip("Sounds/Music/bgm_game"), false, 1.5f);

    struct Expected {
        const char* path;
        bool loop;
        float delay;
        float volume;
    };
    // Rows stand in call order and are matched to the recorded plays by index, so a new call above
    // needs its row at the same position.
    const Expected expected[] = {
        {"Sounds/sfx_deal", false, 0, 0.5f},
        {"Sounds/sfx_flip", true, 0.25f, 0.5f},
        {"Sounds/sfx_click", false, 0, 0.5f},
        {"Sounds/sfx_win", false, 0.75f, 0.5f},
        {"Sounds/sfx_win", true, 0, 0.5f},
        {"Sounds/Music/bgm_menu", true, 0, 0.8f},
        {"Sounds/Music/bgm_game", false, 1.5f, 0.8f},
    };
    auto plays = callsOf(recorder, AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), std::size(expected));
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].clipPath, expected[i].path) << i;
        EXPECT_EQ(plays[i].loop, expected[i].loop) << i;
        EXPECT_FLOAT_EQ(plays[i].delay, expected[i].delay) << i;
        EXPECT_FLOAT_EQ(plays[i].volume, expected[i].volume) << i;
    }
    // Effects overlap on five players; the music replaced itself on its own one.
    EXPECT_EQ(sound->EffectPlayers().size(), 5u);
    EXPECT_EQ(plays[5].voice, plays[6].voice);
    EXPECT_EQ(recorder.voice(plays[6].voice).clipName, "bgm_game");
    EXPECT_FALSE(sound->IsPlayingBGM("bgm_menu"));
}

TEST_F(Sound, OverlappingEffectsGrowThePoolAndAFinishedPlayerIsReused) {
    sound->PlaySFX("Sounds/sfx_flip");  // 0.5 s
    sound->PlaySFX("Sounds/sfx_deal");  // 1 s
    sound->PlaySFX("Sounds/sfx_win");   // 2 s
    // A copy of the list taken at three players. Its pointers are still used after the pool has
    // grown, so growing must not move or replace existing players.
    std::vector<AudioSource*> players = sound->EffectPlayers();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_NE(players[0]->voice(), players[1]->voice());
    EXPECT_NE(players[1]->voice(), players[2]->voice());
    for (AudioSource* player : players)
        EXPECT_EQ(player->gameObject(), sound->gameObject());

    session.advanceTo(0.75);  // only the first has finished
    sound->PlaySFX("Sounds/sfx_click");
    EXPECT_EQ(lastPlayedVoice(), players[0]->voice());
    sound->PlaySFX("Sounds/sfx_click");  // every player is busy
    // The click of 0.25 s has only just started on the first player, and the 1 s and 2 s effects
    // still run, so a fourth player is added at the end of the list.
    ASSERT_EQ(sound->EffectPlayers().size(), 4u);
    EXPECT_EQ(lastPlayedVoice(), sound->EffectPlayers()[3]->voice());

    session.advanceTo(3.0);  // all have finished
    sound->PlaySFX("Sounds/sfx_deal");
    EXPECT_EQ(sound->EffectPlayers().size(), 4u);
    // The longest effect ended at 2 s, so all four players are free and the first in the list is
    // chosen.
    EXPECT_EQ(lastPlayedVoice(), players[0]->voice());
}

TEST_F(Sound, AnEffectWaitingForItsDelayIsNotReused) {
    sound->PlaySFX("Sounds/sfx_click", 1.0f);
    session.advanceTo(0.5);
    // At 0.5 s the first click is still inside its 1 s delay and has made no sound. Treating it as
    // free would replace the play that is pending, so a second player is needed.
    sound->PlaySFX("Sounds/sfx_click");
    EXPECT_EQ(sound->EffectPlayers().size(), 2u);
}

TEST_F(Sound, APausedEffectKeepsItsPlayerUntilStopped) {
    sound->PlaySFX("Sounds/sfx_win");
    sound->PlaySFX("Sounds/sfx_deal");
    session.advanceTo(0.5);
    recorder.clearCalls();
    sound->PauseAllSFXs();
    std::vector<AudioSource*> players = sound->EffectPlayers();
    // The pool is walked from the last player to the first; resuming and stopping below follow the
    // same order.
    std::vector<VoiceId> lastToFirst = {players[1]->voice(), players[0]->voice()};
    EXPECT_EQ(voicesOf(callsOf(recorder, AudioCall::Kind::Pause)), lastToFirst);
    EXPECT_DOUBLE_EQ(players[0]->time(), 0.5);

    session.advanceTo(5.0);  // long past their ends, but paused
    sound->PlaySFX("Sounds/sfx_click");
    // Both paused players were passed over, so the click needed a third one.
    ASSERT_EQ(sound->EffectPlayers().size(), 3u);
    EXPECT_EQ(lastPlayedVoice(), sound->EffectPlayers()[2]->voice());

    sound->ResumeAllSFXs();
    // Resume reaches all three players, including the third, which was started after the pause.
    EXPECT_EQ(
        voicesOf(callsOf(recorder, AudioCall::Kind::Resume)),
        (std::vector<VoiceId>{sound->EffectPlayers()[2]->voice(), players[1]->voice(), players[0]->voice()}));
    EXPECT_TRUE(players[0]->isPlaying());
    // The 4.5 s that went by while paused did not move the position.
    EXPECT_DOUBLE_EQ(players[0]->time(), 0.5);

    recorder.clearCalls();
    sound->StopAllSFXs();
    std::vector<VoiceId> stopped = voicesOf(callsOf(recorder, AudioCall::Kind::Stop));
    ASSERT_EQ(stopped.size(), 3u);
    EXPECT_EQ(stopped.front(), sound->EffectPlayers()[2]->voice());
    EXPECT_EQ(stopped.back(), players[0]->voice());
    // Stopping frees a player at once: sfx_win had 1.5 s left and no time has passed, yet its
    // player is taken again.
    sound->PlaySFX("Sounds/sfx_click");
    EXPECT_EQ(lastPlayedVoice(), players[0]->voice());
    EXPECT_EQ(sound->EffectPlayers().size(), 3u);
}

TEST_F(Sound, TurningEffectsOffSilencesEveryPlayerAtOnceAndLeavesTheMusic) {
    sound->PlayBGM("Sounds/Music/bgm_menu");
    sound->PlaySFX("Sounds/sfx_win");
    sound->PlaySFX("Sounds/sfx_deal", true);
    std::vector<AudioSource*> players = sound->EffectPlayers();
    // Drops the calls made while starting the sounds, so the Volume calls below come from the
    // switch alone.
    recorder.clearCalls();

    sound->IsEnableSFX(false);
    auto volumes = callsOf(recorder, AudioCall::Kind::Volume);
    // Exactly two calls, one for each effect player; the music player receives none.
    EXPECT_EQ(voicesOf(volumes), (std::vector<VoiceId>{players[1]->voice(), players[0]->voice()}));
    for (AudioSource* player : players) {
        EXPECT_FLOAT_EQ(recorder.voice(player->voice()).volume, 0.0f);
        EXPECT_TRUE(player->isPlaying());  // silenced, not stopped
    }
    EXPECT_FLOAT_EQ(recorder.voice(sound->MusicPlayer()->voice()).volume, 1.0f);

    sound->PlaySFX("Sounds/sfx_click");
    // An effect started while effects are off still reaches the backend, at volume 0.
    EXPECT_FLOAT_EQ(callsOf(recorder, AudioCall::Kind::Play).back().volume, 0.0f);

    sound->VolumeBGM(0.3f);  // the music's volume reaches the music player only
    EXPECT_FLOAT_EQ(recorder.voice(sound->MusicPlayer()->voice()).volume, 0.3f);
    EXPECT_FLOAT_EQ(recorder.voice(players[0]->voice()).volume, 0.0f);
}

TEST_F(Sound, IsPlayingBGMComparesTheBareClipName) {
    EXPECT_FALSE(sound->IsPlayingBGM());
    auto menu = session.audio().loadClip("Sounds/Music/bgm_menu");
    auto game = session.audio().loadClip("Sounds/Music/bgm_game");
    sound->PlayBGM("Sounds/Music/bgm_menu");

    EXPECT_TRUE(sound->IsPlayingBGM());
    EXPECT_FALSE(sound->IsPlayingBGM("Sounds/Music/bgm_menu"));  // folders never match
    EXPECT_TRUE(sound->IsPlayingBGM("bgm_menu"));
    EXPECT_TRUE(sound->IsPlayingBGM(menu));
    EXPECT_FALSE(sound->IsPlayingBGM(game));
    // An empty clip is no wildcard: it does not match even while music is playing.
    EXPECT_FALSE(sound->IsPlayingBGM(MySoundManager::Clip()));

    sound->PauseBGM();
    // Paused music counts as not playing until it is resumed.
    EXPECT_FALSE(sound->IsPlayingBGM("bgm_menu"));
    sound->ResumeBGM();
    EXPECT_TRUE(sound->IsPlayingBGM("bgm_menu"));
    sound->StopBGM();
    EXPECT_FALSE(sound->IsPlayingBGM());

    // Looping is turned off here, since looped music would still be playing at 41 s; the clip
    // lasts 40 s.
    sound->PlayBGM(game, false);
    session.advanceTo(41.0);  // a single play that has ended
    EXPECT_FALSE(sound->IsPlayingBGM("bgm_game"));
}

TEST_F(Sound, AMissingSoundStillTakesAndStartsAPlayerSilently) {
    // Has to exist before the first play, because the warnings are logged during the calls below.
    LogCapture logs;
    sound->PlaySFX("Sounds/sfx_missing");
    sound->PlayBGM("Sounds/Music/bgm_missing");
    // One warning for each missing sound.
    EXPECT_EQ(logs.lines(LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(logs.contains(LogLevel::Warning, "no sound \"Sounds/sfx_missing\""));
    EXPECT_TRUE(logs.contains(LogLevel::Warning, "no sound \"Sounds/Music/bgm_missing\""));

    auto plays = callsOf(recorder, AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    // The play is still recorded, with an empty clip name, instead of being skipped.
    EXPECT_EQ(plays[0].clipName, "");
    EXPECT_EQ(plays[1].voice, sound->MusicPlayer()->voice());
    EXPECT_FALSE(sound->IsPlayingBGM());
    // A player without a clip is free at once.
    ASSERT_EQ(sound->EffectPlayers().size(), 1u);
    // No time passes before this call, so reuse shows that the player without a clip never counted
    // as busy.
    sound->PlaySFX("Sounds/sfx_click");
    EXPECT_EQ(sound->EffectPlayers().size(), 1u);
    EXPECT_EQ(lastPlayedVoice(), plays[0].voice);
    sound->PlaySFX("Sounds/sfx_missing");  // asked for again: no second warning
    EXPECT_EQ(logs.lines(LogLevel::Warning).size(), 2u);
}

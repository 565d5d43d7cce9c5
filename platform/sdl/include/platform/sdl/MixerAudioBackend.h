#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/services/AudioBackend.h"

namespace platform::sdl {

// Plays the game's sounds through SDL2_mixer: every audio player (music or effect) gets a mixer channel
// of its own, with its own volume, loop, start delay, pause and resume.
//
// Where there is no sound device the backend says so in one line (the sound libraries' own lines are
// kept off the terminal) and still keeps every player's time (playing, position, end) on its clock,
// silently, so the game behaves the same. The clock is real time unless a test gives
// another; delayed starts begin at the first frame end after their time.
class MixerAudioBackend : public AudioBackend {
  public:
    using Clock = std::function<double()>;  // seconds, never going back

    explicit MixerAudioBackend(Clock clock = {});
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool hasDevice() const { return mDevice; }

    // Decodes the wave file once; a file the mixer cannot read gives nullptr (warned once). Without a
    // device a clip keeps only its duration.
    std::shared_ptr<AudioClip> makeClip(std::string resourcePath, std::filesystem::path file,
                                        double durationSeconds) override;

    VoiceId createVoice() override;
    void releaseVoice(VoiceId voice) override;
    void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float delaySeconds,
              float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    void update() override;

    // The mixer is sounding the voice's channel now (never without a device): what a player hears.
    bool mixing(VoiceId voice) const;
    size_t voiceCount() const { return mVoices.size(); }

  private:
    struct Voice {
        int channel = -1;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1;
        enum class State { Stopped, Waiting, Playing, Paused } state = State::Stopped;
        double startTime = 0;      // clock time at which the clip's position is 0
        double pausedElapsed = 0;  // seconds since the start when paused (negative inside the delay)
        bool pausedWhileWaiting = false;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    double elapsed(const Voice& voice) const;
    bool ended(const Voice& voice) const;
    void startMixing(Voice& voice);
    void halt(Voice& voice);

    Clock mClock;
    bool mDevice = false;
    std::map<VoiceId, Voice> mVoices;
    std::vector<int> mFreeChannels;
    int mChannelCount = 0;
    VoiceId mLastVoice = 0;
};

}  // namespace platform::sdl

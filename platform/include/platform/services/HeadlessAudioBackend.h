#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/AudioBackend.h"
#include "platform/services/RecentRecords.h"

namespace platform {

// One call a player made, as the headless backend saw it.
struct AudioCall {
    enum class Kind { Play, Stop, Pause, Resume, Volume };
    Kind kind;
    VoiceId voice;
    std::string clipName;  // "" when the voice has no clip (a sound that was not found)
    std::string clipPath;
    bool loop;
    float delay;  // Play only
    float volume;
    double time;  // frame clock at the call
};

// What a voice is doing now.
struct VoiceState {
    std::string clipName;
    bool loop = false;
    float volume = 1;
    bool playing = false;
    bool paused = false;
    double position = 0;
};

// The sound device of headless runs and tests: silent, it records the calls and lets clips play for
// their duration on the clock it is given (the world's frame clock), so tests can ask what is playing,
// where it is and when it ended. Only the recent calls are kept, so a long run does not grow.
class HeadlessAudioBackend : public AudioBackend {
  public:
    static constexpr size_t kKeptCalls = 1024;

    explicit HeadlessAudioBackend(std::function<double()> clock, size_t keptCalls = kKeptCalls);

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
    void vibrate() override { ++mVibrations; }

    // Inspection: the last calls (at least the last keptCalls), oldest first.
    const std::vector<AudioCall>& calls() const { return mCalls.records(); }
    // Every call ever made, the forgotten ones too.
    std::uint64_t callCount() const { return mCalls.total(); }
    // Names of the clips started among the kept calls, in order ("" for a play without a clip).
    std::vector<std::string> playedClipNames() const;
    void clearCalls() { mCalls.clear(); }
    VoiceState voice(VoiceId voice) const;
    size_t voiceCount() const { return mVoices.size(); }
    int vibrationCount() const { return mVibrations; }

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1;
        enum class State { Stopped, Playing, Paused } state = State::Stopped;
        double startTime = 0;      // clock time at which the clip's position is 0
        double pausedElapsed = 0;  // seconds since the start when paused (negative inside the delay)
    };
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    // Seconds since the clip's start; negative while the start delay runs.
    double elapsed(const Voice& voice) const;
    bool finished(const Voice& voice) const;
    double positionOf(const Voice& voice) const;
    void record(AudioCall::Kind kind, VoiceId id, const Voice& voice, float delay = 0);

    std::function<double()> mClock;
    std::map<VoiceId, Voice> mVoices;
    VoiceId mLastVoice = 0;
    RecentRecords<AudioCall> mCalls;
    int mVibrations = 0;
};

}  // namespace platform

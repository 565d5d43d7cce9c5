#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/AudioClip.h"

namespace platform {

// One playing channel of the backend; every audio player (`AudioSource`) has its own. 0 is "none".
using VoiceId = std::uint32_t;

// What the engine needs of a sound device. The headless backend records the calls and plays clips by
// their duration on the frame clock; the SDL backend plays them for real. Main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Turns a sound file that was found into a playable clip; nullptr when the backend cannot use it.
    // The default keeps only the name and duration.
    virtual std::shared_ptr<AudioClip> makeClip(std::string resourcePath, std::filesystem::path file,
                                                double durationSeconds);

    virtual VoiceId createVoice() = 0;
    virtual void releaseVoice(VoiceId voice) = 0;

    // Starts the clip after `delaySeconds`, replacing whatever the voice played. Without a clip the
    // voice is started all the same and plays nothing.
    virtual void play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float delaySeconds,
                      float volume) = 0;
    // Stop rewinds to the start; pause keeps the position for resume.
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;

    // True from play() until the clip ends or is stopped, including a start delay; false while paused.
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Seconds into the clip; 0 before the start, after the end and after stop.
    virtual double position(VoiceId voice) const = 0;

    // Vibrates the device once. Desktops have no motor: the default writes a debug line.
    virtual void vibrate();

    // Once a frame, at its end: a backend starts the sounds whose delay ran out.
    virtual void update() {}
};

}  // namespace platform

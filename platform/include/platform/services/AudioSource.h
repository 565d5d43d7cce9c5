#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/services/AudioBackend.h"

namespace platform {

// An audio player on an object: one clip, a loop flag and a volume, played through the world's
// `AudioSystem`. Music and effects are both just players; each has its own volume.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return mClip; }
    // A different clip stops what was playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return mLoop; }
    void setLoop(bool loop);
    float volume() const { return mVolume; }
    void setVolume(float volume);  // clamped to [0, 1], applied at once

    // Starts the clip after `delaySeconds`. Without a clip the player is started all the same and plays
    // nothing. Refused (logged) while the player is not active and enabled.
    void play(float delaySeconds = 0);
    void stop();
    void pause();
    void resume();

    bool isPlaying() const;
    // Seconds into the clip; a paused player keeps its position.
    double time() const;
    // May be given a new sound: it has no clip, or it is neither playing nor advanced (position exactly
    // 0), so a paused player is never taken.
    bool isFree() const;

    VoiceId voice() const { return mVoice; }

    void visitFields(FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    AudioBackend* backend() const;
    VoiceId ensureVoice();
    void releaseVoice();

    std::shared_ptr<const AudioClip> mClip;
    std::string mClipPath;  // set by templates; loaded when the player wakes
    bool mLoop = false;
    float mVolume = 1;
    VoiceId mVoice = 0;
    World* mVoiceWorld = nullptr;  // the world whose backend holds mVoice
};

}  // namespace platform

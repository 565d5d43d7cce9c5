/*
 * Plays one clip at a time through a voice borrowed from the world's audio backend. The voice is
 * created on the first play and kept until the component is destroyed; until then loop and volume
 * are merely stored, and play hands them over. Without a voice, stopping, pausing and resuming do
 * nothing, and the source reports silence at position 0.
 */
#include "platform/services/AudioSource.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/AudioSystem.h"

namespace platform {

AudioSource::~AudioSource() {
    releaseVoice();
}

AudioBackend* AudioSource::backend() const {
    // Once a voice exists its world is remembered, so the destructor can release it without going
    // through gameObject().
    World* world = mVoiceWorld ? mVoiceWorld : &gameObject()->world();
    AudioSystem* audio = world->system<AudioSystem>();
    return audio ? &audio->backend() : nullptr;
}

VoiceId AudioSource::ensureVoice() {
    if (mVoice) return mVoice;
    AudioBackend* device = backend();
    if (!device) return 0;
    mVoice = device->createVoice();
    mVoiceWorld = &gameObject()->world();
    return mVoice;
}

// Called from both onDestroy and the destructor; clearing mVoice makes the second call harmless.
void AudioSource::releaseVoice() {
    if (!mVoice) return;
    if (AudioBackend* device = backend()) device->releaseVoice(mVoice);
    mVoice = 0;
    mVoiceWorld = nullptr;
}

// Setting the same clip again lets it play on. A different one stops the current sound and is
// heard only at the next play.
void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == mClip) return;
    if (mVoice && isPlaying()) stop();
    mClip = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    mLoop = loop;
    if (mVoice)
        if (AudioBackend* device = backend()) device->setLoop(mVoice, loop);
}

void AudioSource::setVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mVoice)
        if (AudioBackend* device = backend()) device->setVolume(mVoice, mVolume);
}

void AudioSource::play(float delaySeconds) {
    if (!isActiveAndEnabled()) {
        log::warning(log::message("AudioSource", "Play",
                                  "\"" + gameObject()->name() + "\" cannot play while it is inactive"));
        return;
    }
    AudioBackend* device = backend();
    if (!device) {
        log::error(log::message("AudioSource", "Play", "no audio system is installed in this world"));
        return;
    }
    // Loop and volume go along because a voice created by this very call has not seen the earlier
    // setters.
    device->play(ensureVoice(), mClip, mLoop, delaySeconds, mVolume);
}

void AudioSource::stop() {
    if (mVoice)
        if (AudioBackend* device = backend()) device->stop(mVoice);
}

void AudioSource::pause() {
    if (mVoice)
        if (AudioBackend* device = backend()) device->pause(mVoice);
}

void AudioSource::resume() {
    if (mVoice)
        if (AudioBackend* device = backend()) device->resume(mVoice);
}

bool AudioSource::isPlaying() const {
    AudioBackend* device = mVoice ? backend() : nullptr;
    return device && device->isPlaying(mVoice);
}

double AudioSource::time() const {
    AudioBackend* device = mVoice ? backend() : nullptr;
    return device ? device->position(mVoice) : 0;
}

// A paused clip is not playing but keeps a position above 0, so it still counts as in use.
bool AudioSource::isFree() const {
    return !mClip || (!isPlaying() && time() == 0);
}

void AudioSource::visitFields(FieldVisitor& fields) {
    fields.field("clip", mClipPath);
    fields.field("loop", mLoop);
    fields.field("volume", mVolume, 0.0f, 1.0f);
}

void AudioSource::awake() {
    // visitFields binds mVolume directly and bypasses setVolume, so the range is enforced again
    // here. A clip already set from code takes precedence over the path.
    mVolume = std::clamp(mVolume, 0.0f, 1.0f);
    if (mClipPath.empty() || mClip) return;
    if (AudioSystem* audio = world().system<AudioSystem>()) mClip = audio->loadClip(mClipPath);
}

void AudioSource::onDisable() {
    // A player that is switched off makes no sound.
    if (isPlaying() || time() > 0) stop();
}

void AudioSource::onDestroy() {
    releaseVoice();
}

}  // namespace platform

/*
 * Imitates an audio device without making sound. Each voice stores a start time on the injected
 * clock, and its position, end and playing state are worked out from that whenever they are asked
 * for, so nothing has to be updated per frame. Play, stop, pause, resume and volume calls on known
 * voices also go into a call log that can be read back; calls with an unknown id are ignored.
 */
#include "platform/services/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace platform {

HeadlessAudioBackend::HeadlessAudioBackend(std::function<double()> clock, size_t keptCalls)
    : mClock(std::move(clock)), mCalls(keptCalls) {}

VoiceId HeadlessAudioBackend::createVoice() {
    VoiceId id = ++mLastVoice;
    mVoices.emplace(id, Voice{});
    return id;
}

void HeadlessAudioBackend::releaseVoice(VoiceId voice) {
    mVoices.erase(voice);
}

HeadlessAudioBackend::Voice* HeadlessAudioBackend::find(VoiceId voice) {
    auto it = mVoices.find(voice);
    return it == mVoices.end() ? nullptr : &it->second;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::find(VoiceId voice) const {
    auto it = mVoices.find(voice);
    return it == mVoices.end() ? nullptr : &it->second;
}

// The value is negative while a start delay is still running. A paused voice returns its frozen
// time, so the clock may move on without affecting it.
double HeadlessAudioBackend::elapsed(const Voice& voice) const {
    if (voice.state == Voice::State::Paused) return voice.pausedElapsed;
    return mClock() - voice.startTime;
}

// Running out is computed, not stored: a clip that has played to its end still has the state
// Playing. A voice without a clip counts as finished, which lets callers use the clip after this
// returns false.
bool HeadlessAudioBackend::finished(const Voice& voice) const {
    if (voice.state == Voice::State::Stopped || !voice.clip) return true;
    if (voice.loop) return false;
    return elapsed(voice) >= voice.clip->duration();
}

double HeadlessAudioBackend::positionOf(const Voice& voice) const {
    if (finished(voice)) return 0;
    double seconds = elapsed(voice);
    if (seconds <= 0) return 0;
    double duration = voice.clip->duration();
    // A loop wraps around: 7 seconds into a 3 second clip is position 1. The duration check keeps
    // fmod from dividing by zero.
    if (voice.loop) return duration > 0 ? std::fmod(seconds, duration) : 0;
    return seconds;
}

void HeadlessAudioBackend::record(AudioCall::Kind kind, VoiceId id, const Voice& voice, float delay) {
    mCalls.push({kind, id, voice.clip ? voice.clip->name() : std::string(),
                 voice.clip ? voice.clip->resourcePath() : std::string(), voice.loop, delay, voice.volume,
                 mClock()});
}

void HeadlessAudioBackend::play(VoiceId id, std::shared_ptr<const AudioClip> clip, bool loop,
                                float delaySeconds, float volume) {
    Voice* voice = find(id);
    if (!voice) return;
    voice->clip = std::move(clip);
    voice->loop = loop;
    voice->volume = volume;
    voice->state = Voice::State::Playing;
    // A delay puts the start in the future: at clock 10 with a delay of 2 the start is 12, and
    // elapsed counts up from -2. Negative delays act as zero.
    voice->startTime = mClock() + std::max(0.0f, delaySeconds);
    record(AudioCall::Kind::Play, id, *voice, std::max(0.0f, delaySeconds));
}

void HeadlessAudioBackend::stop(VoiceId id) {
    Voice* voice = find(id);
    if (!voice) return;
    voice->state = Voice::State::Stopped;
    record(AudioCall::Kind::Stop, id, *voice);
}

void HeadlessAudioBackend::pause(VoiceId id) {
    Voice* voice = find(id);
    if (!voice) return;
    // The call is logged before the state is checked, so the log also shows pauses that had no
    // effect.
    record(AudioCall::Kind::Pause, id, *voice);
    if (voice->state != Voice::State::Playing || finished(*voice)) return;
    // This must be read before the state becomes Paused, because elapsed would then return the old
    // pausedElapsed.
    voice->pausedElapsed = elapsed(*voice);
    voice->state = Voice::State::Paused;
}

void HeadlessAudioBackend::resume(VoiceId id) {
    Voice* voice = find(id);
    if (!voice) return;
    record(AudioCall::Kind::Resume, id, *voice);
    if (voice->state != Voice::State::Paused) return;
    // Moving the start back hides the pause: paused at 4 seconds and resumed at clock 20, the
    // voice gets start 16 and continues from 4.
    voice->startTime = mClock() - voice->pausedElapsed;
    voice->state = Voice::State::Playing;
}

void HeadlessAudioBackend::setVolume(VoiceId id, float volume) {
    Voice* voice = find(id);
    if (!voice) return;
    voice->volume = volume;
    record(AudioCall::Kind::Volume, id, *voice);
}

void HeadlessAudioBackend::setLoop(VoiceId id, bool loop) {
    Voice* voice = find(id);
    if (!voice || voice->loop == loop) return;
    if (voice->state == Voice::State::Playing && !finished(*voice) && voice->clip && !loop) {
        // Leaving a loop continues from the current position within the clip.
        double seconds = elapsed(*voice);
        // After 7 seconds of a 3 second loop the start moves to 1 second ago, leaving 2 seconds to
        // play. Otherwise the voice would count as finished at once.
        if (seconds > 0 && voice->clip->duration() > 0)
            voice->startTime = mClock() - std::fmod(seconds, voice->clip->duration());
    }
    voice->loop = loop;
}

bool HeadlessAudioBackend::isPlaying(VoiceId id) const {
    const Voice* voice = find(id);
    // A voice still waiting out its start delay counts as playing.
    return voice && voice->state == Voice::State::Playing && !finished(*voice);
}

double HeadlessAudioBackend::position(VoiceId id) const {
    const Voice* voice = find(id);
    return voice ? positionOf(*voice) : 0;
}

std::vector<std::string> HeadlessAudioBackend::playedClipNames() const {
    std::vector<std::string> names;
    for (const AudioCall& call : mCalls.records())
        if (call.kind == AudioCall::Kind::Play) names.push_back(call.clipName);
    return names;
}

VoiceState HeadlessAudioBackend::voice(VoiceId id) const {
    const Voice* voice = find(id);
    if (!voice) return {};
    return {voice->clip ? voice->clip->name() : std::string(),
            voice->loop,
            voice->volume,
            isPlaying(id),
            voice->state == Voice::State::Paused,
            positionOf(*voice)};
}

}  // namespace platform

/*
 * Plays sounds through SDL_mixer, giving a voice one mixer channel, while a voice's timing is kept
 * on the backend's own clock. play() notes the moment a sound starts, and isPlaying() and
 * position() are worked out from that moment and the clip's duration rather than asked of the
 * mixer. They therefore give the same answers when there is no sound device or no channel left.
 * Delayed starts, and loops switched on during a single play, are carried out by update(), so it
 * has to be called regularly.
 */
#include "platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef GINRUMMY_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform::sdl {

namespace {
// A sound decoded by the mixer.
class MixerClip : public AudioClip {
  public:
    MixerClip(std::string resourcePath, std::filesystem::path file, double duration, Mix_Chunk* chunk)
        : AudioClip(std::move(resourcePath), std::move(file), duration), mChunk(chunk) {}
    // The clip owns its chunk. A voice holds a shared pointer to its clip, so the samples stay in
    // memory while its channel plays them.
    ~MixerClip() override { Mix_FreeChunk(mChunk); }
    Mix_Chunk* chunk() const { return mChunk; }

  private:
    Mix_Chunk* mChunk;
};

// Null for a null clip and for one made by the base class, which has no decoded samples. Callers
// then skip the mixer and leave the voice to the clock.
Mix_Chunk* chunkOf(const AudioClip* clip) {
    auto* decoded = dynamic_cast<const MixerClip*>(clip);
    return decoded ? decoded->chunk() : nullptr;
}

// Scales 0..1 to the mixer's range of 0 to 128: 0.5 gives 64, and 1.7 is held at 128. The lower
// bound matters because Mix_Volume takes a negative value as a question and changes nothing.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#ifdef GINRUMMY_HAVE_ALSA
// ALSA reports each step of a failed search for a card on stderr, a dozen lines on a machine without
// one. What matters reaches the game through SDL's error, so its own lines are dropped.
void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietenSoundLibraries() {
#ifdef GINRUMMY_HAVE_ALSA
    snd_lib_error_set_handler(dropAlsaLine);
#endif
}

void reportNoDevice() {
    log::warning(
        log::message("MixerAudioBackend", "MixerAudioBackend",
                     std::string("no sound device (") + SDL_GetError() + "); the game plays silently"));
}

double realSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// A failure here leaves mDevice false and the object usable: voices are still created and timed,
// but nothing is heard. The sound libraries are quietened first, since opening the device is what
// sets them talking.
MixerAudioBackend::MixerAudioBackend(Clock clock) : mClock(clock ? std::move(clock) : Clock(realSeconds)) {
    quietenSoundLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportNoDevice();
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reportNoDevice();
        // Undone here because the destructor returns early when mDevice is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mDevice = true;
    mChannelCount = Mix_AllocateChannels(16);
    // Pushed from the highest down, so that taking from the back hands out channel 0 first.
    for (int channel = mChannelCount - 1; channel >= 0; --channel)
        mFreeChannels.push_back(channel);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!mDevice) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> MixerAudioBackend::makeClip(std::string resourcePath, std::filesystem::path file,
                                                       double durationSeconds) {
    // A clip made by the base class has no chunk. Its voice still runs for the given duration,
    // silently.
    if (!mDevice || file.empty())
        return AudioBackend::makeClip(std::move(resourcePath), std::move(file), durationSeconds);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        log::warningOnce(
            log::message("MixerAudioBackend", "makeClip",
                         "cannot play " + file.string() + ": " + Mix_GetError() + "; nothing is played"));
        // A voice given this null clip counts as ended at once, see ended().
        return nullptr;
    }
    return std::make_shared<MixerClip>(std::move(resourcePath), std::move(file), durationSeconds, chunk);
}

VoiceId MixerAudioBackend::createVoice() {
    Voice voice;
    if (mDevice) {
        // With all 16 channels taken the mixer is asked for 32, and 31 down to 16 are pushed, so
        // 16 is next. If it grants no more, the list stays empty and the voice goes without a
        // channel: silent, but timed.
        if (mFreeChannels.empty()) {
            // Twice the channels; the new ones join the free list.
            int grown = Mix_AllocateChannels(mChannelCount * 2);
            for (int channel = grown - 1; channel >= mChannelCount; --channel)
                mFreeChannels.push_back(channel);
            mChannelCount = grown;
        }
        if (!mFreeChannels.empty()) {
            voice.channel = mFreeChannels.back();
            mFreeChannels.pop_back();
        }
    }
    VoiceId id = ++mLastVoice;
    mVoices.emplace(id, std::move(voice));
    return id;
}

void MixerAudioBackend::releaseVoice(VoiceId id) {
    Voice* voice = find(id);
    if (!voice) return;
    // Halted before the channel goes back on the free list, or its next owner would start with
    // this sound still running.
    halt(*voice);
    if (voice->channel >= 0) mFreeChannels.push_back(voice->channel);
    mVoices.erase(id);
}

MixerAudioBackend::Voice* MixerAudioBackend::find(VoiceId id) {
    auto found = mVoices.find(id);
    return found == mVoices.end() ? nullptr : &found->second;
}

const MixerAudioBackend::Voice* MixerAudioBackend::find(VoiceId id) const {
    auto found = mVoices.find(id);
    return found == mVoices.end() ? nullptr : &found->second;
}

// Seconds since the sound was due to start. Negative while it waits: just after a play() with a
// delay of 2 it is -2. A paused voice keeps the value it was paused at.
double MixerAudioBackend::elapsed(const Voice& voice) const {
    if (voice.state == Voice::State::Paused) return voice.pausedElapsed;
    return mClock() - voice.startTime;
}

// A waiting voice has a negative elapsed time, so it counts as not ended, and a looping one ends
// only by being stopped or having no clip.
bool MixerAudioBackend::ended(const Voice& voice) const {
    if (voice.state == Voice::State::Stopped || !voice.clip) return true;
    if (voice.loop) return false;
    return elapsed(voice) >= voice.clip->duration();
}

void MixerAudioBackend::halt(Voice& voice) {
    if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
}

// The state changes even when there is no channel or chunk, because the clock-based answers depend
// on it. For the mixer, -1 repeats without end and 0 plays once.
void MixerAudioBackend::startMixing(Voice& voice) {
    voice.state = Voice::State::Playing;
    Mix_Chunk* chunk = chunkOf(voice.clip.get());
    if (voice.channel < 0 || !chunk) return;
    Mix_Volume(voice.channel, mixerVolume(voice.volume));
    Mix_PlayChannel(voice.channel, chunk, voice.loop ? -1 : 0);
}

void MixerAudioBackend::play(VoiceId id, std::shared_ptr<const AudioClip> clip, bool loop, float delaySeconds,
                             float volume) {
    Voice* voice = find(id);
    if (!voice) return;
    // The channel is silenced before the old clip is let go, as dropping the last reference to a
    // clip frees the samples it plays.
    halt(*voice);
    voice->clip = std::move(clip);
    voice->loop = loop;
    voice->volume = volume;
    voice->pausedWhileWaiting = false;
    float delay = std::max(0.0f, delaySeconds);
    voice->startTime = mClock() + delay;
    if (delay > 0)
        voice->state = Voice::State::Waiting;
    else
        startMixing(*voice);
}

void MixerAudioBackend::stop(VoiceId id) {
    Voice* voice = find(id);
    if (!voice) return;
    halt(*voice);
    voice->state = Voice::State::Stopped;
}

void MixerAudioBackend::pause(VoiceId id) {
    Voice* voice = find(id);
    if (!voice || (voice->state != Voice::State::Playing && voice->state != Voice::State::Waiting) ||
        ended(*voice))
        return;
    voice->pausedWhileWaiting = voice->state == Voice::State::Waiting;
    // Negative when paused during the delay: -1.5 means 1.5 seconds are still to wait.
    voice->pausedElapsed = mClock() - voice->startTime;
    voice->state = Voice::State::Paused;
    // A waiting voice has nothing on its channel yet, so there is nothing to pause.
    if (voice->channel >= 0 && !voice->pausedWhileWaiting) Mix_Pause(voice->channel);
}

void MixerAudioBackend::resume(VoiceId id) {
    Voice* voice = find(id);
    if (!voice || voice->state != Voice::State::Paused) return;
    // Moves the start so the paused time does not count. Paused 2 seconds in and resumed at clock
    // 10, the sound now starts at 8; paused at -1.5, it is due at 11.5.
    voice->startTime = mClock() - voice->pausedElapsed;
    if (voice->pausedWhileWaiting) {
        voice->state = Voice::State::Waiting;
        return;
    }
    voice->state = Voice::State::Playing;
    if (voice->channel >= 0) Mix_Resume(voice->channel);
}

void MixerAudioBackend::setVolume(VoiceId id, float volume) {
    Voice* voice = find(id);
    if (!voice) return;
    voice->volume = volume;
    if (voice->channel >= 0) Mix_Volume(voice->channel, mixerVolume(volume));
}

void MixerAudioBackend::setLoop(VoiceId id, bool loop) {
    Voice* voice = find(id);
    if (!voice || voice->loop == loop) return;
    if (voice->state == Voice::State::Playing && !ended(*voice) && !loop) {
        // Leaving a loop finishes the pass under way. The mixer cannot change a playing channel's loops,
        // so the channel is told when to stop.
        double duration = voice->clip->duration();
        // With a 3 second clip 7 seconds in, this is 1: the start moves to one second ago and the
        // channel stops in 2000 ms. With the old start, 7 seconds would count as past the end at
        // once.
        double into = duration > 0 ? std::fmod(std::max(0.0, elapsed(*voice)), duration) : 0;
        voice->startTime = mClock() - into;
        if (voice->channel >= 0)
            Mix_ExpireChannel(voice->channel, static_cast<int>(std::lround((duration - into) * 1000)));
    }
    // Into a loop: update() starts the channel again when the mixer ends the single play.
    voice->loop = loop;
}

bool MixerAudioBackend::isPlaying(VoiceId id) const {
    const Voice* voice = find(id);
    if (!voice || voice->state == Voice::State::Paused) return false;
    return !ended(*voice);
}

// Zero while waiting and after a single play has ended. In a loop it wraps: 7 seconds into a 3
// second clip is position 1.
double MixerAudioBackend::position(VoiceId id) const {
    const Voice* voice = find(id);
    if (!voice || voice->state == Voice::State::Stopped || !voice->clip) return 0;
    double since = elapsed(*voice);
    double duration = voice->clip->duration();
    if (since <= 0 || duration <= 0) return 0;
    if (voice->loop) return std::fmod(since, duration);
    return since >= duration ? 0 : since;
}

void MixerAudioBackend::update() {
    double now = mClock();
    for (auto& [id, voice] : mVoices) {
        if (voice.state == Voice::State::Waiting && now >= voice.startTime) {
            // Started late by up to a frame: the position still counts from the time it was due.
            double due = voice.startTime;
            startMixing(voice);
            voice.startTime = due;
        } else if (voice.state == Voice::State::Playing && voice.loop && voice.channel >= 0 && voice.clip &&
                   chunkOf(voice.clip.get()) && !Mix_Playing(voice.channel)) {
            // Looping was switched on after a single play began: the mixer let it end, so start it again.
            Mix_PlayChannel(voice.channel, chunkOf(voice.clip.get()), -1);
        }
    }
}

// Asks the mixer itself, unlike isPlaying(), so it is false for a voice that only keeps time.
// Mix_Playing also counts a paused channel, hence the second question.
bool MixerAudioBackend::mixing(VoiceId id) const {
    const Voice* voice = find(id);
    return voice && voice->channel >= 0 && Mix_Playing(voice->channel) && !Mix_Paused(voice->channel);
}

}  // namespace platform::sdl

/*
 * Plays one background track and any number of overlapping sound effects through audio sources
 * added to the manager's own game object. Volumes and the vibration switch live in the world's
 * preferences rather than in members, so they are read again whenever a sound starts. awake()
 * creates the music source; until then the music calls do nothing. Effects go through a pool in
 * which a free source is reused before a new one is added.
 */
#include "support/MySoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/services/AudioSystem.h"
#include "support/SupportComponents.h"

using platform::AudioSource;

namespace {
// A volume is a fraction; a value that is not a number (a bad caller or a hand-edited store) is
// silence rather than a volume the players cannot use.
float toVolume(float value) {
    // The NaN test has to come first, because clamp compares and would hand a NaN straight back.
    // Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}
}  // namespace

MySoundManager* MySoundManager::Instance() {
    registerSupportComponents();
    return FindOrCreate(false);
}

void MySoundManager::awake() {
    AudioSource* music = gameObject()->addComponent<AudioSource>();
    music->setVolume(VolumeBGM());
    mAudioSourceBGM = music;
}

float MySoundManager::readVolume(const char* key) const {
    const platform::Preferences* store = world().preferences();
    // A missing key and a missing store both mean full volume.
    return toVolume(store ? store->getFloat(key, 1.0f) : 1.0f);
}

void MySoundManager::storeVolume(const char* key, float volume) {
    if (platform::Preferences* store = world().preferences()) store->setFloat(key, volume);
}

float MySoundManager::VolumeBGM() const {
    return readVolume(kKeyVolumeBGM);
}

void MySoundManager::VolumeBGM(float volume) {
    volume = toVolume(volume);
    // The live source changes at once, so a playing track follows a slider. Without a store the
    // new volume lasts only until the next PlayBGM, which reads the setting again and gets 1.
    if (AudioSource* music = mAudioSourceBGM.get()) music->setVolume(volume);
    storeVolume(kKeyVolumeBGM, volume);
}

float MySoundManager::VolumeSFX() const {
    return readVolume(kKeyVolumeSFX);
}

void MySoundManager::VolumeSFX(float volume) {
    volume = toVolume(volume);
    // Idle sources in the pool are set as well, which does no harm since playEffect sets the
    // volume again before each start.
    for (auto it = mListAudioSourceSFX.rbegin(); it != mListAudioSourceSFX.rend(); ++it)
        if (AudioSource* effect = it->get()) effect->setVolume(volume);
    storeVolume(kKeyVolumeSFX, volume);
}

bool MySoundManager::IsEnableVibrate() const {
    const platform::Preferences* store = world().preferences();
    // Vibration is on by default, and a stored number other than 1 counts as off.
    return (store ? store->getInt(kKeyVibrate, 1) : 1) == 1;
}

void MySoundManager::IsEnableVibrate(bool isEnable) {
    if (platform::Preferences* store = world().preferences()) store->setInt(kKeyVibrate, isEnable ? 1 : 0);
}

MySoundManager::Clip MySoundManager::loadClip(const std::string& filename) const {
    // A missing sound is no clip (the audio system warns once): its player plays nothing.
    platform::AudioSystem* audio = world().system<platform::AudioSystem>();
    return audio ? audio->loadClip(filename) : nullptr;
}

void MySoundManager::PlayBGM(const std::string& filename, bool isLoop, float delayTime) {
    PlayBGM(loadClip(filename), isLoop, delayTime);
}

void MySoundManager::PlayBGM(Clip clip, bool isLoop, float delayTime) {
    AudioSource* music = mAudioSourceBGM.get();
    if (!music) return;
    music->setClip(std::move(clip));
    music->setLoop(isLoop);
    // Volume, clip and loop flag are all in place before play() starts the track.
    music->setVolume(VolumeBGM());
    music->play(delayTime);
}

void MySoundManager::PauseBGM() {
    if (AudioSource* music = mAudioSourceBGM.get()) music->pause();
}

void MySoundManager::ResumeBGM() {
    if (AudioSource* music = mAudioSourceBGM.get()) music->resume();
}

void MySoundManager::StopBGM() {
    if (AudioSource* music = mAudioSourceBGM.get()) music->stop();
}

bool MySoundManager::IsPlayingBGM() const {
    AudioSource* music = mAudioSourceBGM.get();
    // The clip test matters to the overload below, which dereferences clip() as soon as this
    // returns true.
    return music && music->clip() && music->isPlaying();
}

bool MySoundManager::IsPlayingBGM(const std::string& filename) const {
    return IsPlayingBGM() && mAudioSourceBGM->clip()->name() == filename;
}

bool MySoundManager::IsPlayingBGM(const Clip& clip) const {
    // Clips are compared by name, so two separately loaded clips with the same name count as the
    // same track.
    return clip && IsPlayingBGM(clip->name());
}

// Returns the first free source in the pool, or adds one when all are busy. Nothing here removes
// entries, so the pool grows to the largest number of effects that were busy together: three at
// once leave three sources for later effects to share.
AudioSource* MySoundManager::takeEffectPlayer() {
    for (const auto& player : mListAudioSourceSFX)
        if (AudioSource* effect = player.get(); effect && effect->isFree()) return effect;
    AudioSource* created = gameObject()->addComponent<AudioSource>();
    mListAudioSourceSFX.emplace_back(created);
    return created;
}

void MySoundManager::playEffect(Clip clip, bool isLoop, float delayTime) {
    AudioSource* effect = takeEffectPlayer();
    effect->setLoop(isLoop);
    effect->setClip(std::move(clip));
    effect->setVolume(VolumeSFX());
    effect->play(delayTime);
}

void MySoundManager::PauseAllSFXs() {
    // An entry whose source no longer exists yields null and is skipped, here and in the other
    // loops over the pool.
    for (auto it = mListAudioSourceSFX.rbegin(); it != mListAudioSourceSFX.rend(); ++it)
        if (AudioSource* effect = it->get()) effect->pause();
}

void MySoundManager::ResumeAllSFXs() {
    for (auto it = mListAudioSourceSFX.rbegin(); it != mListAudioSourceSFX.rend(); ++it)
        if (AudioSource* effect = it->get()) effect->resume();
}

void MySoundManager::StopAllSFXs() {
    for (auto it = mListAudioSourceSFX.rbegin(); it != mListAudioSourceSFX.rend(); ++it)
        if (AudioSource* effect = it->get()) effect->stop();
}

void MySoundManager::Vibrate() {
    if (!IsEnableVibrate()) return;
    if (platform::AudioSystem* audio = world().system<platform::AudioSystem>()) audio->vibrate();
}

std::vector<AudioSource*> MySoundManager::EffectPlayers() const {
    std::vector<AudioSource*> players;
    for (const auto& player : mListAudioSourceSFX)
        if (AudioSource* effect = player.get()) players.push_back(effect);
    return players;
}

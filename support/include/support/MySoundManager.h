#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/services/AudioClip.h"
#include "platform/services/AudioSource.h"
#include "support/MyVesselSingleton.h"

// Plays the app's music on one player and its sound effects on a growing pool of players on the
// manager's object, so effects overlap; owns the sound settings in the preference store. Its object
// survives level loads.
//
// Settings read the store on every access and write it at once. Without a store (a world that has
// none) they read as their defaults and a write only reaches the players.
class MySoundManager : public platform::Component, public MyVesselSingleton<MySoundManager> {
  public:
    using Clip = std::shared_ptr<const platform::AudioClip>;

    static constexpr const char* kKeyVolumeBGM = "MyBGM_Volume";
    static constexpr const char* kKeyVolumeSFX = "MySFX_Volume";
    static constexpr const char* kKeyVibrate = "MyVibrate";

    static MySoundManager* Instance();

    // Properties: read with no argument, write with one. Volumes are clamped to [0, 1] and reach the
    // players at once; a switch writes its volume as 1 or 0, so a volume in between is lost.
    float VolumeBGM() const;
    void VolumeBGM(float volume);
    float VolumeSFX() const;
    void VolumeSFX(float volume);
    bool IsEnableBGM() const { return VolumeBGM() > 0; }
    void IsEnableBGM(bool isEnable) { VolumeBGM(isEnable ? 1.0f : 0.0f); }
    bool IsEnableSFX() const { return VolumeSFX() > 0; }
    void IsEnableSFX(bool isEnable) { VolumeSFX(isEnable ? 1.0f : 0.0f); }
    // Enabled exactly when the stored value is 1.
    bool IsEnableVibrate() const;
    void IsEnableVibrate(bool isEnable);

    // Music replaces whatever the music player was playing. A path that names no sound still starts
    // the player, which plays nothing.
    void PlayBGM(const std::string& filename, bool isLoop = true, float delayTime = 0);
    void PlayBGM(Clip clip, bool isLoop = true, float delayTime = 0);
    void PauseBGM();
    void ResumeBGM();
    void StopBGM();

    bool IsPlayingBGM() const;
    // Compares clip names, which have no folders: "Sounds/bgm_menu" never matches, "bgm_menu" does.
    bool IsPlayingBGM(const std::string& filename) const;
    bool IsPlayingBGM(const Clip& clip) const;

    // The looping forms take exactly a bool, so PlaySFX(path, 0) is a delay, as callers mean it.
    template <std::same_as<bool> Loop>
    void PlaySFX(const std::string& filename, Loop isLoop, float delayTime = 0) {
        playEffect(loadClip(filename), isLoop, delayTime);
    }
    template <std::same_as<bool> Loop>
    void PlaySFX(Clip clip, Loop isLoop, float delayTime = 0) {
        playEffect(std::move(clip), isLoop, delayTime);
    }
    // Once, without looping.
    void PlaySFX(const std::string& filename, float delayTime = 0) {
        playEffect(loadClip(filename), false, delayTime);
    }
    void PlaySFX(Clip clip, float delayTime = 0) { playEffect(std::move(clip), false, delayTime); }

    void PauseAllSFXs();
    void ResumeAllSFXs();
    void StopAllSFXs();

    // Once, when vibration is enabled.
    void Vibrate();

    platform::AudioSource* MusicPlayer() const { return mAudioSourceBGM.get(); }
    // The effect players, oldest first; the pool only grows.
    std::vector<platform::AudioSource*> EffectPlayers() const;

  protected:
    void awake() override;

  private:
    Clip loadClip(const std::string& filename) const;
    void playEffect(Clip clip, bool isLoop, float delayTime);
    // The first free player, else a new one on the manager's object.
    platform::AudioSource* takeEffectPlayer();
    float readVolume(const char* key) const;
    void storeVolume(const char* key, float volume);

    platform::Ref<platform::AudioSource> mAudioSourceBGM;
    std::vector<platform::Ref<platform::AudioSource>> mListAudioSourceSFX;
};

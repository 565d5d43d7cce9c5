/*
 * Finds clips by resource path and shares them from a cache, so repeated loads return the same
 * object. A path with a duration set by hand becomes a clip without a file; others need a .wav
 * whose length can be read. Failures are not cached, so a later call searches again.
 */
#include "platform/services/AudioSystem.h"

#include "platform/Log.h"
#include "platform/services/WavFile.h"

namespace platform {

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : mWorld(world), mBackend(std::move(backend)) {}

const std::vector<std::string>& AudioSystem::soundExtensions() {
    static const std::vector<std::string> extensions = {".wav"};
    return extensions;
}

// The cached clip carries the old length, so it is dropped and the next loadClip builds a new one;
// sources already holding the old clip keep it. The erase must precede the move that empties
// resourcePath.
void AudioSystem::setClipDuration(std::string resourcePath, double seconds) {
    mClips.erase(resourcePath);
    mDurations[std::move(resourcePath)] = seconds;
}

std::shared_ptr<const AudioClip> AudioSystem::loadClip(std::string_view resourcePath) {
    if (auto it = mClips.find(resourcePath); it != mClips.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (auto listed = mDurations.find(resourcePath); listed != mDurations.end()) {
        clip = mBackend->makeClip(std::string(resourcePath), {}, listed->second);
    } else {
        std::filesystem::path file = mWorld.resources().findFile(resourcePath, soundExtensions());
        if (file.empty()) {
            // With no folders to search, a missing sound is expected and goes unreported; the
            // caller gets a null clip either way.
            if (!mWorld.resources().searchedFolders().empty())
                log::warningOnce(log::message("AudioSystem", "LoadClip",
                                              "no sound \"" + std::string(resourcePath) + "\" (looked for " +
                                                  std::string(resourcePath) + ".wav in " +
                                                  mWorld.resources().searchedFolders() +
                                                  "); nothing is played"));
            return nullptr;
        }
        std::optional<double> duration = readWavDuration(file);
        if (!duration) {
            log::warningOnce(log::message("AudioSystem", "LoadClip",
                                          "\"" + file.string() + "\" is not a wave file this game can play"));
            return nullptr;
        }
        clip = mBackend->makeClip(std::string(resourcePath), file, *duration);
    }
    // A null clip from the backend is returned but not stored, so the next call tries again.
    if (clip) mClips.emplace(std::string(resourcePath), clip);
    return clip;
}

}  // namespace platform

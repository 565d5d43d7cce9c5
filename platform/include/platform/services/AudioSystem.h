#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/World.h"
#include "platform/services/AudioBackend.h"

namespace platform {

// The world's sound device and its clips. Reach it with world.system<AudioSystem>().
class AudioSystem : public WorldSystem {
  public:
    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);

    AudioBackend& backend() { return *mBackend; }
    // The backend as a given kind (the headless recorder in tests), or nullptr.
    template <class T>
    T* backendAs() {
        return dynamic_cast<T*>(mBackend.get());
    }

    // A sound by resource path ("Sounds/sfx_click" is assets/Sounds/sfx_click.wav). Clips are kept once
    // loaded. A missing sound, or a file that is not a readable wave file, yields nullptr (its player plays
    // nothing) and one warning naming it, however often it is asked for.
    std::shared_ptr<const AudioClip> loadClip(std::string_view resourcePath);
    // Tests: a clip of that duration exists at the path without a file (it wins over files).
    void setClipDuration(std::string resourcePath, double seconds);
    void unloadClips() { mClips.clear(); }

    void vibrate() { mBackend->vibrate(); }
    void endFrame(World&) override { mBackend->update(); }

    static const std::vector<std::string>& soundExtensions();

  private:
    World& mWorld;
    std::unique_ptr<AudioBackend> mBackend;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> mClips;
    std::map<std::string, double, std::less<>> mDurations;
};

}  // namespace platform

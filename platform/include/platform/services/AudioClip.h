#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A sound that can be played. Its name is the file name without folders ("Sounds/sfx_click" is named
// "sfx_click"), which is how the sound manager tells which music is playing. Backends that decode the
// file keep their data in a subclass.
class AudioClip {
  public:
    AudioClip(std::string resourcePath, std::filesystem::path file, double durationSeconds);
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return mName; }
    const std::string& resourcePath() const { return mResourcePath; }
    // Empty for clips that exist only in a table of durations (tests).
    const std::filesystem::path& file() const { return mFile; }
    double duration() const { return mDuration; }

    static std::string nameOf(std::string_view resourcePath);

  private:
    std::string mResourcePath;
    std::string mName;
    std::filesystem::path mFile;
    double mDuration;
};

}  // namespace platform

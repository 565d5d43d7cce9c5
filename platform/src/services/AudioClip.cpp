/*
 * Holds a sound's path, short name, file and length, with negative lengths stored as zero.
 */
#include "platform/services/AudioClip.h"

namespace platform {

AudioClip::AudioClip(std::string resourcePath, std::filesystem::path file, double durationSeconds)
    : mResourcePath(std::move(resourcePath)),
      mName(nameOf(mResourcePath)),
      mFile(std::move(file)),
      mDuration(durationSeconds < 0 ? 0 : durationSeconds) {}

// "sounds/ui/click" gives "click"; a path without a slash is returned whole.
std::string AudioClip::nameOf(std::string_view resourcePath) {
    size_t slash = resourcePath.find_last_of('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

}  // namespace platform

/*
 * Builds clips from a given path, file and duration without opening the file, and answers a
 * vibration request with nothing but a log line.
 */
#include "platform/services/AudioBackend.h"

#include "platform/Log.h"

namespace platform {

std::shared_ptr<AudioClip> AudioBackend::makeClip(std::string resourcePath, std::filesystem::path file,
                                                  double durationSeconds) {
    return std::make_shared<AudioClip>(std::move(resourcePath), std::move(file), durationSeconds);
}

void AudioBackend::vibrate() {
    log::info(log::message("AudioBackend", "Vibrate", "this device has no vibration motor"));
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Playing time of a RIFF/WAVE sound, from its "fmt " and "data" chunks; nullopt when the bytes are not
// a wave file. Only the header is needed: a data chunk cut short counts what is there.
std::optional<double> wavDuration(std::string_view bytes, std::uint64_t fileSize = 0);
std::optional<double> readWavDuration(const std::filesystem::path& file);

}  // namespace platform

/*
 * Works out how long a WAV sound plays from its header bytes alone, without decoding any samples.
 * readWavDuration loads at most the first 64 KiB of a file and passes them on with the real file
 * size; wavDuration then walks the RIFF chunks, taking the byte rate from "fmt " and the length
 * from "data". Unreadable or malformed input gives an empty optional rather than an error.
 */
#include "platform/services/WavFile.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace platform {

namespace {
// The bytes pass through unsigned char first, because a negative char would spread its sign over
// the higher bits. The caller must make sure that four bytes are there.
std::uint32_t readLittle32(std::string_view bytes, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}
std::uint16_t readLittle16(std::string_view bytes, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}
}  // namespace

std::optional<double> wavDuration(std::string_view bytes, std::uint64_t fileSize) {
    // bytes may be just the front of the file, but the file cannot be smaller than what was handed
    // in.
    if (fileSize < bytes.size()) fileSize = bytes.size();
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        std::uint64_t size = readLittle32(bytes, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return std::nullopt;
            std::uint32_t sampleRate = readLittle32(bytes, body + 4);
            byteRate = readLittle32(bytes, body + 8);
            std::uint16_t blockAlign = readLittle16(bytes, body + 12);
            if (byteRate == 0) byteRate = sampleRate * blockAlign;
            if (byteRate == 0) return std::nullopt;
        } else if (id == "data") {
            if (byteRate == 0) return std::nullopt;  // the format must come first
            // Streams written before their length was known, or files cut short, hold what is there.
            std::uint64_t available = fileSize > body ? fileSize - body : 0;
            if (size > available) size = available;
            // For example, 176400 bytes at 88200 bytes per second last 2.0 seconds.
            return static_cast<double>(size) / byteRate;
        }
        // A chunk of size 5 moves the walk on by 8 + 5 + 1 = 14 bytes. A chunk reaching past the
        // loaded bytes ends the loop without a result.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

std::optional<double> readWavDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code error;
    std::uint64_t fileSize = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    // Headers sit at the front; metadata chunks before "data" are rarely larger than this.
    std::string head(static_cast<size_t>(std::min<std::uint64_t>(fileSize, 64 * 1024)), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return wavDuration(head, fileSize);
}

}  // namespace platform

/*
 * Writes a playable test sound in one pass: a RIFF header sized from the sample count, then that
 * many samples of a sine wave.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

// A 16-bit mono wave file of a quiet tone.
inline void writeTone(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes "WAVE", 24 for the format chunk, 8 for the
    // data header, then two per sample.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.05))));
}

/*
 * Splits, cleans, counts and shortens UTF-8 text. characters and sanitize validate each sequence
 * and drop malformed bytes, while length and popBack only look for continuation bytes.
 */
#include "platform/ui/Utf8.h"

namespace platform::utf8 {

namespace {
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence starting at `at`, or 0 when the bytes there are malformed.
size_t sequenceLength(std::string_view text, size_t at) {
    // `at` must be below text.size().
    auto byte = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    char32_t value = 0;
    if (byte < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (byte >= 0xC2 && byte <= 0xDF) {
        length = 2;
        value = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        length = 3;
        value = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        length = 4;
        value = byte & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(next)) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Rejects values that a shorter sequence could hold, and the surrogate range.
    if (length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) return 0;
    if (length == 4 && (value < 0x10000 || value > 0x10FFFF)) return 0;
    return length;
}
}  // namespace

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> result;
    for (size_t at = 0; at < text.size();) {
        size_t length = sequenceLength(text, at);
        if (length == 0) {
            // Skips one byte only, so a valid character right after a bad byte is kept.
            ++at;
            continue;
        }
        result.emplace_back(text.substr(at, length));
        at += length;
    }
    return result;
}

std::string sanitize(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = sequenceLength(text, at);
        if (length == 0) {
            ++at;
            continue;
        }
        result.append(text.substr(at, length));
        at += length;
    }
    return result;
}

size_t length(std::string_view text) {
    size_t count = 0;
    for (char byte : text)
        if (!isContinuation(static_cast<unsigned char>(byte))) ++count;
    return count;
}

bool popBack(std::string& text) {
    if (text.empty()) return false;
    // Walks back to the lead byte, so a whole character goes; at index 0 it stops even on a
    // continuation byte.
    size_t at = text.size() - 1;
    while (at > 0 && isContinuation(static_cast<unsigned char>(text[at])))
        --at;
    text.erase(at);
    return true;
}

}  // namespace platform::utf8

#include "Printable.h"

#include <cstdint>
#include <cstdio>

namespace {
// The length of the well-formed UTF-8 character at the start of `text`, or 0 when it is not one.
std::size_t characterLength(std::string_view text) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 0;
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    if (length == 0 || length > text.size()) return 0;
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kLeast[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return 0;
    return length;
}

std::string hex(unsigned value, const char* form) {
    char text[12];
    std::snprintf(text, sizeof text, form, value);
    return text;
}
}  // namespace

std::string printable(std::string_view word, std::size_t most) {
    std::string shown;
    std::size_t count = 0;
    while (!word.empty()) {
        if (count == most) return shown + "…";
        ++count;
        const std::size_t length = characterLength(word);
        const auto byte = static_cast<std::uint8_t>(word[0]);
        if (length == 0) {
            shown += hex(byte, "\\x%02x");  // a byte that is not UTF-8
            word.remove_prefix(1);
            continue;
        }
        if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += hex(byte, "\\x%02x");
        } else if (length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(word[1]) < 0xA0) {
            // U+0080 to U+009F: some terminals take these as escape codes too
            shown += hex(static_cast<std::uint8_t>(word[1]), "\\u%04x");
        } else {
            shown += word.substr(0, length);
        }
        word.remove_prefix(length);
    }
    return shown;
}

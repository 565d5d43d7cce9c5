/*
 * Estimates text size from the font size and the number of code points, ignoring the font itself,
 * so "é" counts as one character although it takes two bytes.
 */
#include "platform/ui/TextMeasurer.h"

namespace platform {

size_t countCodePoints(std::string_view text) {
    size_t count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;  // continuation bytes belong to the previous character
    return count;
}

float EstimatedTextMeasurer::lineWidth(std::string_view line, const std::string&, int fontSize) const {
    return kGlyphWidthPerSize * static_cast<float>(fontSize) * static_cast<float>(countCodePoints(line));
}

float EstimatedTextMeasurer::lineHeight(const std::string&, int fontSize) const {
    return kLineHeightPerSize * static_cast<float>(fontSize);
}

}  // namespace platform

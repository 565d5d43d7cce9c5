#pragma once

#include <string>
#include <string_view>

namespace platform {

// Measures lines of text in a font. The renderer supplies one that knows its fonts; without it, layout
// uses the estimate below so that headless runs lay out the same way every time.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width of one line (no line breaks) in pixels. An empty font path means the built-in default font.
    virtual float lineWidth(std::string_view line, const std::string& font, int fontSize) const = 0;
    // Distance from one line to the next.
    virtual float lineHeight(const std::string& font, int fontSize) const = 0;
};

// Every glyph half the font size wide, every line 1.25 font sizes high, whatever the font.
class EstimatedTextMeasurer final : public TextMeasurer {
  public:
    static constexpr float kGlyphWidthPerSize = 0.5f;
    static constexpr float kLineHeightPerSize = 1.25f;

    float lineWidth(std::string_view line, const std::string& font, int fontSize) const override;
    float lineHeight(const std::string& font, int fontSize) const override;
};

// Characters (not bytes) of UTF-8 text.
size_t countCodePoints(std::string_view text);

}  // namespace platform

/*
 * Breaks a string into lines and measures them for a text component. The text is first cut at line
 * feeds, and each paragraph is then wrapped to the rectangle's width unless overflow is allowed.
 * forEachLine is the single place where that is decided, and the height, the list of lines and the
 * visible lines go through it, so they agree on the count. The sizes come from measurer(), which
 * is looked up again on each request, so a result holds only for the measurer and rectangle of
 * that moment.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "LayoutPass.h"
#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/ui/LayoutSystem.h"

namespace platform {

namespace {
// Calls `visit` with each part of the text between line breaks.
template <class Visit>
void forEachParagraph(std::string_view text, Visit visit) {
    // "a\n\nb" gives "a", "" and "b", and a closing line break gives a last empty part. Empty text
    // still gives one empty part, which is why callers test for it first.
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

// Length in bytes of the UTF-8 character starting at `at`.
size_t characterLength(std::string_view text, size_t at) {
    // Starts at 1, so a caller moves forward even over a stray continuation byte.
    size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// Greedy wrapping: as many words on a line as fit; a word wider than a line is broken between
// characters. Lines are pieces of the text itself, so nothing is copied.
template <class Fits, class Visit>
void wrapParagraph(std::string_view paragraph, Fits fits, Visit visit) {
    // With room for 5 equal characters, "aa bb cccccc" becomes "aa bb", "ccccc" and "c": the
    // second word still fits, the third does not, so the open line is emitted and the long word is
    // cut.
    size_t lineStart = std::string_view::npos;  // npos: the line is still empty
    size_t lineEnd = 0;
    size_t at = 0;
    while (true) {
        size_t space = paragraph.find(' ', at);
        size_t wordEnd = space == std::string_view::npos ? paragraph.size() : space;
        // Measured from the line's start, so the spaces between words count. The space at a break
        // is dropped, because lineEnd stops before it.
        if (lineStart != std::string_view::npos && fits(paragraph.substr(lineStart, wordEnd - lineStart))) {
            lineEnd = wordEnd;
        } else {
            if (lineStart != std::string_view::npos) visit(paragraph.substr(lineStart, lineEnd - lineStart));
            lineStart = at;
            lineEnd = at;
            // Break an over-long word into pieces that fit, each at least one character.
            while (!fits(paragraph.substr(lineStart, wordEnd - lineStart))) {
                size_t end = lineStart + characterLength(paragraph, lineStart);
                while (end < wordEnd &&
                       fits(paragraph.substr(lineStart, end + characterLength(paragraph, end) - lineStart)))
                    end += characterLength(paragraph, end);
                // The rest of the word is one character wider than the line. It stays as the open
                // line; emitting it here would leave an empty line behind it.
                if (end >= wordEnd) break;
                visit(paragraph.substr(lineStart, end - lineStart));
                lineStart = end;
            }
            lineEnd = wordEnd;
        }
        if (space == std::string_view::npos) break;
        at = space + 1;
    }
    // One line is still open when the words run out. An empty paragraph ends here as an empty
    // line, so blank lines keep their height.
    visit(paragraph.substr(lineStart, lineEnd - lineStart));
}
}  // namespace

// During a layout pass the pass alone decides: if it has no measurer the estimate is used, and the
// world's layout system is not asked. The estimate is static, so the returned reference stays
// valid.
const TextMeasurer& Text::measurer() const {
    static const EstimatedTextMeasurer estimate;
    if (const LayoutPass* pass = LayoutPass::active()) return pass->measurer() ? *pass->measurer() : estimate;
    if (const LayoutSystem* layout = world().system<LayoutSystem>())
        if (const TextMeasurer* installed = layout->textMeasurer()) return *installed;
    return estimate;
}

float Text::lineHeight() const {
    return measurer().lineHeight(font, fontSize) * lineSpacing;
}

float Text::preferredWidth() const {
    // Wrapping is ignored: this is the width at which no paragraph would need to wrap.
    if (text.empty()) return 0;
    const TextMeasurer& measure = measurer();
    float widest = 0;
    forEachParagraph(text, [&](std::string_view line) {
        widest = std::max(widest, measure.lineWidth(line, font, fontSize));
    });
    return widest;
}

float Text::preferredHeight() const {
    if (text.empty()) return 0;
    // Depends on the current width through the wrapping, so the width has to be settled before
    // this is asked.
    size_t count = 0;
    forEachLine([&count](std::string_view) { ++count; });
    return static_cast<float>(count) * lineHeight();
}

std::vector<std::string> Text::lines() const {
    std::vector<std::string> result;
    if (!text.empty()) forEachLine([&result](std::string_view line) { result.emplace_back(line); });
    return result;
}

template <class Visit>
void Text::forEachLine(Visit visit) const {
    // Without a positive width nothing is wrapped; otherwise each character would end up on its
    // own line.
    float width = gameObject()->size().x;
    if (horizontalOverflow != HorizontalOverflow::Wrap || width <= 0) {
        forEachParagraph(text, visit);
        return;
    }
    const TextMeasurer& measure = measurer();
    auto fits = [&](std::string_view line) {
        // The small slack keeps a rectangle exactly as wide as its text from wrapping through
        // float rounding.
        return measure.lineWidth(line, font, fontSize) <= width + 0.001f;
    };
    forEachParagraph(text, [&](std::string_view paragraph) { wrapParagraph(paragraph, fits, visit); });
}

std::vector<std::string> Text::visibleLines() const {
    std::vector<std::string> all = lines();
    if (verticalOverflow == VerticalOverflow::Overflow) return all;
    float height = lineHeight();
    // Rounded down to whole lines: a height of 50 with lines of 20 shows 2. A line height of zero
    // or less keeps all lines and avoids the division.
    size_t fitting =
        height > 0 ? static_cast<size_t>((gameObject()->size().y + 0.001f) / height) : all.size();
    if (all.size() > fitting) all.resize(fitting);
    return all;
}

void Text::visitFields(FieldVisitor& fields) {
    Graphic::visitFields(fields);
    fields.field("text", text);
    fields.field("font", font);
    fields.field("fontSize", fontSize, 1, kMaxFontSize);
    fields.field("alignment", alignment, Alignment::UpperLeft, Alignment::LowerRight);
    fields.field("horizontalOverflow", horizontalOverflow, HorizontalOverflow::Wrap,
                 HorizontalOverflow::Overflow);
    fields.field("verticalOverflow", verticalOverflow, VerticalOverflow::Truncate,
                 VerticalOverflow::Overflow);
    fields.field("lineSpacing", lineSpacing);
}

}  // namespace platform

#pragma once

#include <string>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

// A text label. "\n" starts a new line; with wrapping on, long lines also break at spaces to fit the
// rectangle's width. It reports its preferred size to layout groups and size fitters.
class Text : public Graphic, public LayoutSource {
  public:
    std::string text;
    std::string font;  // resource path; empty for the built-in default font
    // Templates take sizes from 1 up to this; a larger one would ask the font library for glyphs far
    // bigger than any screen.
    static constexpr int kMaxFontSize = 1000;
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1;

    // The widest line as written, without wrapping.
    float preferredWidth() const;
    // All lines after wrapping at the current width (a rectangle without width does not wrap).
    float preferredHeight() const;

    // The lines as they are drawn: broken at "\n" and, when wrapping, at the current width.
    std::vector<std::string> lines() const;
    // The lines that fit the rectangle's height when vertical overflow truncates; all of them otherwise.
    std::vector<std::string> visibleLines() const;
    float lineHeight() const;

    // The layout system's measurer when there is one, the estimate otherwise.
    const TextMeasurer& measurer() const;

    float minSize(int) const override { return 0; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }

    void visitFields(FieldVisitor& fields) override;

  private:
    // Calls `visit` with each drawn line, as a piece of `text`.
    template <class Visit>
    void forEachLine(Visit visit) const;
};

}  // namespace platform

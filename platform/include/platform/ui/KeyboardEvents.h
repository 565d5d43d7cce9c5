#pragma once

#include <string_view>

namespace platform {

// Keyboard focus: the input system's selected object is told when it gains and loses it.
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void onSelect() = 0;
};
class DeselectHandler {
  public:
    virtual ~DeselectHandler() = default;
    virtual void onDeselect() = 0;
};

// Typing, delivered to the selected object only.
class TextEntryHandler {
  public:
    virtual ~TextEntryHandler() = default;
    // One keystroke's worth of well-formed UTF-8 (a composed character may be several code points).
    virtual void onTextEntry(std::string_view text) = 0;
    virtual void onBackspace() = 0;
    virtual void onSubmit() = 0;  // the enter key
};

}  // namespace platform

#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/PointerEvents.h"

// Test widgets that write every pointer event they receive into a shared journal as "<object>.<event>".
// Which kinds a probe handles is chosen by its handler mixins, so a scene can mix cards (press, drag,
// release), buttons (click) and table areas (everything), and bubbling decides who gets what.
class TouchProbe : public platform::Component {
  public:
    std::vector<std::string>* journal = nullptr;
    platform::PointerEventData last;              // a copy of the last event received
    std::vector<std::uint64_t> fixedStepsAtDrag;  // the world's fixed-step count at every drag step

    void note(const char* what, platform::PointerEventData& event) {
        last = event;
        if (journal) journal->push_back(gameObject()->name() + "." + what);
    }
};

namespace kinds {
template <class Handler>
void record(Handler* handler, const char* what, platform::PointerEventData& event) {
    if (auto* probe = dynamic_cast<TouchProbe*>(handler)) probe->note(what, event);
}
struct Down : platform::PointerDownHandler {
    void onPointerDown(platform::PointerEventData& e) override { record(this, "down", e); }
};
struct Up : platform::PointerUpHandler {
    void onPointerUp(platform::PointerEventData& e) override { record(this, "up", e); }
};
struct Click : platform::PointerClickHandler {
    void onPointerClick(platform::PointerEventData& e) override { record(this, "click", e); }
};
struct BeginDrag : platform::BeginDragHandler {
    void onBeginDrag(platform::PointerEventData& e) override { record(this, "beginDrag", e); }
};
struct Drag : platform::DragHandler {
    void onDrag(platform::PointerEventData& e) override {
        if (auto* probe = dynamic_cast<TouchProbe*>(this))
            probe->fixedStepsAtDrag.push_back(probe->world().time().fixedStepCount);
        record(this, "drag", e);
    }
};
struct EndDrag : platform::EndDragHandler {
    void onEndDrag(platform::PointerEventData& e) override { record(this, "endDrag", e); }
};
struct Drop : platform::DropHandler {
    void onDrop(platform::PointerEventData& e) override { record(this, "drop", e); }
};
struct Enter : platform::PointerEnterHandler {
    void onPointerEnter(platform::PointerEventData& e) override { record(this, "enter", e); }
};
struct Exit : platform::PointerExitHandler {
    void onPointerExit(platform::PointerEventData& e) override { record(this, "exit", e); }
};
struct Scroll : platform::ScrollHandler {
    void onScroll(platform::PointerEventData& e, platform::Vec2) override { record(this, "scroll", e); }
};
}  // namespace kinds

template <class... Kinds>
class Probe : public TouchProbe, public Kinds... {};

// Press, drag and release on its own rectangle, as a card takes them.
using CardProbe = Probe<kinds::Down, kinds::Up, kinds::BeginDrag, kinds::Drag, kinds::EndDrag>;
// Click only, as a plain button.
using ClickProbe = Probe<kinds::Click>;
// Press, release and click.
using PadProbe = Probe<kinds::Down, kinds::Up, kinds::Click>;
// Drags only (a slider's track, a scroll area).
using DragProbe = Probe<kinds::BeginDrag, kinds::Drag, kinds::EndDrag>;
// Everything, as the table area that forwards touches to both seats.
using TableProbe = Probe<kinds::Down, kinds::Up, kinds::Click, kinds::BeginDrag, kinds::Drag, kinds::EndDrag>;
using DropProbe = Probe<kinds::Drop>;
using HoverProbe = Probe<kinds::Enter, kinds::Exit>;
using ScrollProbe = Probe<kinds::Scroll>;

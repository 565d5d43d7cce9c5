/*
 * Operates and reads widgets by the name of their object. An operating method finds the widget,
 * makes a real pointer gesture from the Driver's basic moves, and mostly checks afterwards that
 * the widget ended as asked. Frames run during a gesture and may delete the widget, so a Ref is
 * tested before it is read again. deliver() skips the input system and calls a handler directly.
 * The reading methods at the end run no frames and give nullopt when there is no such widget.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "DriverReport.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace platform::headless {

namespace {
// A zero vector has no direction and gives {1, 0}, so callers get a unit vector in any case; {3,
// 4} gives {0.6, 0.8}.
Vec2 unit(Vec2 v) {
    float length = v.length();
    return length > 0 ? v * (1 / length) : Vec2{1, 0};
}

// A point of an object's own space on screen.
Vec2 onScreen(const GameObject& object, Vec2 local) {
    return object.worldMatrix().apply({local.x, local.y, 0}).xy();
}

std::string number(float value) {
    // to_string() writes six decimals. "0.500000" is cut to "0.5" and "3.000000" to "3." and then
    // "3"; the point stops the trimming, so "10.000000" keeps its zero and becomes "10".
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Calls the component as a handler of one kind; false when it is not one.
template <class Handler, class Call>
bool callAs(Component& component, Call call) {
    // A handler interface need not be a base of Component, so the cast has to look across at run
    // time.
    auto* handler = dynamic_cast<Handler*>(&component);
    if (handler) call(*handler);
    return handler != nullptr;
}

// Frames a glide may take at most; a page glides for a fraction of a second.
constexpr int kSettleFrames = 600;
}  // namespace

// The widget may sit on the named object or below it, so callers go on with widget->gameObject()
// and not with the object they named. The kind is only wording for the warning.
template <class T>
T* Driver::operated(std::string_view nameOrPath, const char* method, const char* kind) const {
    GameObject* object = target(nameOrPath, method);
    if (!object) return nullptr;
    T* widget = object->getComponentInChildren<T>(true);
    if (!widget) warn(method, describe(object) + " has no " + kind);
    return widget;
}

void Driver::dragPastThreshold(Vec2 from, Vec2 lead, Vec2 delta, const DragOptions& options) {
    const int steps = std::max(1, options.steps);
    // The lead must have length 1: it takes the pointer one unit beyond the drag threshold. The
    // delta is counted from there, so with a threshold of 10, a lead of {1, 0} and a delta of {5,
    // 0}, a press at x 100 moves to 111 and ends at 116.
    Vec2 start = from + lead * (mInput.dragThreshold() + 1);
    press(from);
    move(start);
    if (options.waitForFixedStep) stepUntilFixedStep();
    for (int i = 1; i <= steps; ++i) {
        move(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        if (options.waitForFixedStep) stepUntilFixedStep();
    }
    release(start + delta);
}

void Driver::settlePages(const PagedScrollView& pages) {
    // A frame may delete the view, so the loop asks the Ref before it asks the view. The frame
    // limit ends the wait if the glide never does.
    Ref<const PagedScrollView> alive(&pages);
    for (int frame = 0; frame < kSettleFrames && alive && pages.isSnapping(); ++frame)
        step();
}

// ---- keys ------------------------------------------------------------------------------------------

bool Driver::typeInto(std::string_view nameOrPath, std::string_view utf8) {
    auto* field = operated<InputField>(nameOrPath, "typeInto", "text field");
    if (!field) return false;
    Ref<Component> alive(field);
    // A field that already has the focus is not tapped again.
    if (!field->isFocused()) {
        // The result is not used: it warns about what is in the way, but the focus after the tap
        // decides.
        reaches(*field->gameObject(), "typeInto");
        tapAt(centreOf(*field->gameObject()));
    }
    // The tap ran frames that may have deleted the field, so this comes before any further look at
    // it.
    if (!alive) return false;
    if (!field->isFocused()) {
        warn("typeInto", describe(field->gameObject()) + " did not take the keyboard focus");
        return false;
    }
    typeText(utf8);
    // Tells that the text was sent to a focused field, not that the field kept every character.
    return true;
}

// ---- toggles and sliders ---------------------------------------------------------------------------

bool Driver::toggle(std::string_view nameOrPath) {
    auto* toggle = operated<Toggle>(nameOrPath, "toggle", "toggle");
    if (!toggle) return false;
    Ref<Component> alive(toggle);
    bool before = toggle->isOn();
    bool reached = reaches(*toggle->gameObject(), "toggle");
    tapAt(centreOf(*toggle->gameObject()));
    // A toggle removed by its own tap cannot be read any more; that the touch reached it is then
    // all there is to report.
    if (!alive) return reached;
    // Warns only for a touch that arrived, as reaches() has already explained one that did not.
    if (reached && toggle->isOn() == before) warn("toggle", describe(toggle->gameObject()) + " did not flip");
    return reached && toggle->isOn() != before;
}

bool Driver::setToggle(std::string_view nameOrPath, bool on) {
    auto* toggle = operated<Toggle>(nameOrPath, "setToggle", "toggle");
    if (!toggle) return false;
    // Already as wanted, so no tap is made; otherwise one flip is enough.
    if (toggle->isOn() == on) return true;
    // The local variable hides the method of the same name, so the call needs this.
    return this->toggle(nameOrPath);
}

bool Driver::setSlider(std::string_view nameOrPath, float value, const DragOptions& options) {
    auto* slider = operated<Slider>(nameOrPath, "setSlider", "slider");
    if (!slider) return false;
    GameObject* handle = slider->handleRect();
    GameObject* fill = slider->fillRect();
    // The handle's parent is the track the value is laid out on. Without a handle the parent of
    // the fill takes that part.
    GameObject* area = handle && handle->parent() ? handle->parent() : fill ? fill->parent() : nullptr;
    if (!area) {
        warn("setSlider", describe(slider->gameObject()) + " has neither handle nor fill to drag");
        return false;
    }
    Ref<Component> alive(slider);
    // Clamped as the slider clamps: a minimum above the maximum wins.
    float wanted = std::max(std::min(value, slider->maxValue()), slider->minValue());
    // The slider can only stop at whole values, so the aim and the check at the end both use the
    // rounded one.
    if (slider->wholeNumbers()) wanted = std::round(wanted);

    // Where the value lies along the area the handle slides in.
    const int axis =
        slider->direction == SliderDirection::LeftToRight || slider->direction == SliderDirection::RightToLeft
            ? 0
            : 1;
    // In these directions the value grows towards the low end of the axis.
    const bool reversed = slider->direction == SliderDirection::RightToLeft ||
                          slider->direction == SliderDirection::TopToBottom;
    // Worked through: with values from 0 to 10, 7 wanted and a track from x -100 with a width of
    // 200, the fraction is 0.7 and the point x 40. Reversed, the fraction is 0.3 and the point x
    // -40. A range near zero gives 0 instead of a division.
    const float range = slider->maxValue() - slider->minValue();
    float fraction =
        std::fabs(range) < 1e-6f ? 0 : std::clamp((wanted - slider->minValue()) / range, 0.0f, 1.0f);
    if (reversed) fraction = 1 - fraction;
    Rect bounds = area->rect();
    // The centre supplies the coordinate across the track; only the one along it is replaced.
    Vec2 local = bounds.center();
    setAxisValue(local, axis, (axis == 0 ? bounds.x : bounds.y) + fraction * axisValue(bounds.size(), axis));
    Vec2 targetPoint = onScreen(*area, local);

    bool reached = false;
    if (!handle) {
        // Tests the point that will be tapped, where reaches() would test the centre of the
        // slider.
        GameObject* hit = hitAt(targetPoint);
        reached = hit && (hit == slider->gameObject() || hit->isChildOf(slider->gameObject()));
        if (!reached)
            warn("setSlider",
                 "A touch on " + describe(slider->gameObject()) + " would be caught by " + describe(hit));
        tapAt(targetPoint);
    } else {
        reached = reaches(*handle, "setSlider");  // the drag is still made, as a person's would be
        Vec2 grab = centreOf(*handle);
        // The way from the handle's centre to the point of the wanted value; it is close to zero
        // when the slider is already there.
        Vec2 along = targetPoint - grab;
        // A move shorter than the drag threshold would never begin the drag; the finger then first leaves
        // the line across it, which does not change the value.
        Vec2 axisOnScreen =
            unit(onScreen(*area, local + (axis == 0 ? Vec2{1, 0} : Vec2{0, 1})) - onScreen(*area, local));
        // The axis is measured between two screen points, so a rotated slider works too. Turned by
        // a right angle, {1, 0} becomes {0, 1}: with a threshold of 10 and 4 to go, the pointer
        // first moves 11 across the track and then 4 along it.
        if (along.length() > mInput.dragThreshold() + 1)
            dragBetween(grab, targetPoint, options);
        else
            dragPastThreshold(grab, {-axisOnScreen.y, axisOnScreen.x}, along, options);
    }
    // The Ref is asked first, since the value may be read only while the slider exists.
    if (!alive || !reached) return false;
    // A whole-numbered value is exact; a free one is as near as the pointer's pixel allows.
    float tolerance = slider->wholeNumbers() ? 0.0f : std::fabs(range) * 1e-4f;
    // For a range of 10 a free value may be off by 0.001.
    if (std::fabs(slider->value() - wanted) > tolerance) {
        warn("setSlider", describe(slider->gameObject()) + " ended at " + number(slider->value()) +
                              " instead of " + number(wanted));
        return false;
    }
    return true;
}

// ---- scroll areas and pages ------------------------------------------------------------------------

bool Driver::swipePage(std::string_view nameOrPath, int direction) {
    auto* pages = operated<PagedScrollView>(nameOrPath, "swipePage", "paged scroll view");
    // Only the sign of the direction counts; zero is no swipe and fails without a warning.
    if (!pages || direction == 0) return false;
    Ref<Component> alive(pages);
    GameObject* view = pages->viewport();
    // Read before the swipe, as the result is judged by the change from here.
    int before = pages->currentPage();
    bool reached = reaches(*view, "swipePage");
    // Less than half a page: the page turns because it was a swipe, not because the strip was carried.
    float distance = screenBounds(*view).width * 0.4f;
    // The finger moves left to bring the next page. For a view 400 wide the distance is 160, on
    // top of the lead past the drag threshold.
    Vec2 lead{direction > 0 ? -1.0f : 1.0f, 0};
    dragPastThreshold(centreOf(*view), lead, lead * distance, {});
    if (!alive) return false;
    // The glide is waited for even when the touch was caught elsewhere, so the caller does not go
    // on with a page in motion.
    settlePages(*pages);
    if (!reached) return false;
    // Exactly one page further counts. A swipe at the last page that leaves the page as it was is
    // reported as well.
    if (pages->currentPage() != before + (direction > 0 ? 1 : -1)) {
        warn("swipePage",
             describe(pages->gameObject()) + " stayed on page " + std::to_string(pages->currentPage()));
        return false;
    }
    return true;
}

bool Driver::swipeToPage(std::string_view nameOrPath, int page) {
    auto* pages = operated<PagedScrollView>(nameOrPath, "swipeToPage", "paged scroll view");
    if (!pages) return false;
    Ref<Component> alive(pages);
    // Out-of-range pages are pulled in: of five pages, 9 means page 4. With no pages at all the
    // result is 0.
    page = std::clamp(page, 0, std::max(0, pages->pageCount() - 1));
    // Each swipe turns one page; one that does not ends the attempt.
    while (alive && pages->currentPage() != page)
        if (!swipePage(nameOrPath, page > pages->currentPage() ? 1 : -1)) break;
    // Also true when the page was already the right one and no swipe was made.
    return alive && pages->currentPage() == page;
}

bool Driver::setPage(std::string_view nameOrPath, int page) {
    auto* pages = operated<PagedScrollView>(nameOrPath, "setPage", "paged scroll view");
    if (!pages) return false;
    Ref<Component> alive(pages);
    // Set directly, without a pointer, so it does not matter whether something covers the view.
    pages->setPage(page);
    if (!alive) return false;
    settlePages(*pages);
    // Compared with the clamped page, so asking for a page past the end succeeds when the last one
    // is shown.
    return alive && pages->currentPage() == std::clamp(page, 0, std::max(0, pages->pageCount() - 1));
}

bool Driver::dragScroll(std::string_view nameOrPath, Vec2 delta, const DragOptions& options) {
    auto* scroll = operated<ScrollRect>(nameOrPath, "dragScroll", "scroll area");
    if (!scroll) return false;
    GameObject* view = scroll->viewport();
    // The touch is made on the viewport, so that is what must be reachable. The result tells that
    // it was, not that the content moved.
    bool reached = reaches(*view, "dragScroll");
    // The lead runs the same way as the delta, so the pointer keeps to one straight line; a zero
    // delta still leads to the right.
    dragPastThreshold(centreOf(*view), unit(delta), delta, options);
    return reached;
}

bool Driver::scrollWheel(std::string_view nameOrPath, Vec2 delta) {
    auto* scroll = operated<ScrollRect>(nameOrPath, "scrollWheel", "scroll area");
    if (!scroll) return false;
    GameObject* view = scroll->viewport();
    bool reached = reaches(*view, "scrollWheel");
    // Only the wheel event is sent, at the centre of the view, with no press before it.
    scrollAt(centreOf(*view), delta);
    return reached;
}

// ---- straight delivery -----------------------------------------------------------------------------

bool Driver::deliver(Component& component, PointerEventKind kind) {
    return deliver(component, kind, centreOf(*component.gameObject()));
}

bool Driver::deliver(Component& component, PointerEventKind kind, Vec2 screenPoint, Vec2 scrollDelta) {
    // The input system is passed by here, so this method checks by itself that the component can
    // take events.
    if (!component.isActiveAndEnabled()) {
        warn("deliver",
             "The component on " + describe(component.gameObject()) + " is not active and enabled");
        return false;
    }
    // Filled as if the pointer had been pressed on this component at this very point, so press and
    // current position are equal. No frame is run; what the handler leaves for an update waits for
    // the next step().
    PointerEventData event;
    event.position = screenPoint;
    event.pressPosition = screenPoint;
    event.pressRaycast = component.gameObject();
    event.currentRaycast = component.gameObject();
    event.pointerPress = component.gameObject();
    event.pointerDrag = component.gameObject();
    // A drop belongs to a drag too, so the flag is set for it as well.
    event.dragging = kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
                     kind == PointerEventKind::EndDrag || kind == PointerEventKind::Drop;
    bool handled = false;
    // Each kind maps to one handler interface, and a component without it leaves handled false.
    // The scroll delta is used for Scroll alone.
    switch (kind) {
        case PointerEventKind::Down:
            handled = callAs<PointerDownHandler>(component, [&](auto& h) { h.onPointerDown(event); });
            break;
        case PointerEventKind::Up:
            handled = callAs<PointerUpHandler>(component, [&](auto& h) { h.onPointerUp(event); });
            break;
        case PointerEventKind::Click:
            handled = callAs<PointerClickHandler>(component, [&](auto& h) { h.onPointerClick(event); });
            break;
        case PointerEventKind::BeginDrag:
            handled = callAs<BeginDragHandler>(component, [&](auto& h) { h.onBeginDrag(event); });
            break;
        case PointerEventKind::Drag:
            handled = callAs<DragHandler>(component, [&](auto& h) { h.onDrag(event); });
            break;
        case PointerEventKind::EndDrag:
            handled = callAs<EndDragHandler>(component, [&](auto& h) { h.onEndDrag(event); });
            break;
        case PointerEventKind::Drop:
            handled = callAs<DropHandler>(component, [&](auto& h) { h.onDrop(event); });
            break;
        case PointerEventKind::Enter:
            handled = callAs<PointerEnterHandler>(component, [&](auto& h) { h.onPointerEnter(event); });
            break;
        case PointerEventKind::Exit:
            handled = callAs<PointerExitHandler>(component, [&](auto& h) { h.onPointerExit(event); });
            break;
        case PointerEventKind::Scroll:
            handled = callAs<ScrollHandler>(component, [&](auto& h) { h.onScroll(event, scrollDelta); });
            break;
    }
    if (!handled)
        warn("deliver", "The component on " + describe(component.gameObject()) + " does not take that event");
    // True means that the handler was there and was called, whatever it did with the event.
    return handled;
}

// ---- reading ---------------------------------------------------------------------------------------

std::optional<std::string> Driver::textOf(std::string_view nameOrPath) const {
    // An empty text comes back as an empty string, which nullopt keeps apart from a missing
    // widget.
    auto* text = widgetOf<Text>(nameOrPath);
    return text ? std::optional<std::string>(text->text) : std::nullopt;
}

std::optional<int> Driver::fontSizeOf(std::string_view nameOrPath) const {
    auto* text = widgetOf<Text>(nameOrPath);
    return text ? std::optional<int>(text->fontSize) : std::nullopt;
}

std::optional<std::string> Driver::spriteOf(std::string_view nameOrPath) const {
    auto* image = widgetOf<Image>(nameOrPath);
    return image ? std::optional<std::string>(image->spritePath()) : std::nullopt;
}

std::optional<Color> Driver::colorOf(std::string_view nameOrPath) const {
    auto* graphic = widgetOf<Graphic>(nameOrPath);
    return graphic ? std::optional<Color>(graphic->color) : std::nullopt;
}

std::optional<Color> Driver::drawColorOf(std::string_view nameOrPath) const {
    // Asks the graphic for the colour it draws with, where colorOf() reads the plain field.
    auto* graphic = widgetOf<Graphic>(nameOrPath);
    return graphic ? std::optional<Color>(graphic->drawColor()) : std::nullopt;
}

std::optional<bool> Driver::isGraphicEnabled(std::string_view nameOrPath) const {
    // The switch of the graphic itself; whether its object is active is a matter for isActive().
    auto* graphic = widgetOf<Graphic>(nameOrPath);
    return graphic ? std::optional<bool>(graphic->enabled()) : std::nullopt;
}

std::optional<float> Driver::fillAmountOf(std::string_view nameOrPath) const {
    auto* image = widgetOf<Image>(nameOrPath);
    return image ? std::optional<float>(image->fillAmount()) : std::nullopt;
}

std::optional<DrawEffect> Driver::effectOf(std::string_view nameOrPath) const {
    auto* graphic = widgetOf<Graphic>(nameOrPath);
    return graphic ? std::optional<DrawEffect>(graphic->effect) : std::nullopt;
}

std::optional<bool> Driver::touchFlagOf(std::string_view nameOrPath) const {
    // The bare flag as it is set; catchesTouches() gives the graphic's own answer instead.
    auto* graphic = widgetOf<Graphic>(nameOrPath);
    return graphic ? std::optional<bool>(graphic->raycastTarget) : std::nullopt;
}

std::optional<bool> Driver::catchesTouches(std::string_view nameOrPath) const {
    auto* graphic = widgetOf<Graphic>(nameOrPath);
    return graphic ? std::optional<bool>(graphic->catchesTouches()) : std::nullopt;
}

std::optional<bool> Driver::isInteractable(std::string_view nameOrPath) const {
    // A Selectable is tried first and a text field after it; nullopt means that neither was found.
    if (auto* selectable = widgetOf<Selectable>(nameOrPath)) return selectable->isInteractable();
    if (auto* field = widgetOf<InputField>(nameOrPath)) return field->isInteractable();
    return std::nullopt;
}

std::optional<size_t> Driver::clickListenerCount(std::string_view nameOrPath) const {
    // Zero means a button without listeners, nullopt that there is no button.
    auto* button = widgetOf<Button>(nameOrPath);
    return button ? std::optional<size_t>(button->onClick.size()) : std::nullopt;
}

std::optional<bool> Driver::toggleIsOn(std::string_view nameOrPath) const {
    auto* toggle = widgetOf<Toggle>(nameOrPath);
    return toggle ? std::optional<bool>(toggle->isOn()) : std::nullopt;
}

std::optional<float> Driver::sliderValue(std::string_view nameOrPath) const {
    auto* slider = widgetOf<Slider>(nameOrPath);
    return slider ? std::optional<float>(slider->value()) : std::nullopt;
}

std::optional<std::string> Driver::inputTextOf(std::string_view nameOrPath) const {
    auto* field = widgetOf<InputField>(nameOrPath);
    return field ? std::optional<std::string>(field->text()) : std::nullopt;
}

std::optional<Vec2> Driver::scrollPositionOf(std::string_view nameOrPath) const {
    auto* scroll = widgetOf<ScrollRect>(nameOrPath);
    return scroll ? std::optional<Vec2>(scroll->normalizedPosition()) : std::nullopt;
}

std::optional<int> Driver::pageOf(std::string_view nameOrPath) const {
    auto* pages = widgetOf<PagedScrollView>(nameOrPath);
    return pages ? std::optional<int>(pages->currentPage()) : std::nullopt;
}

}  // namespace platform::headless

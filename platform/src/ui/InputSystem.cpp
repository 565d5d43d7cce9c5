/*
 * Queues raw pointer, key and text input, then turns it into handler calls when dispatchInput()
 * runs. process() routes each queued event: pointer events raycast and update the shared mPointer,
 * hover chain and press state, while text events go to the selected object. A press runs from
 * press() through drag() to release(), and clearPress() ends it. Key events are also recorded in
 * mFrameKeys, which stays filled until endFrame() clears it along with the back key flag.
 * setSelected() moves the focus, telling the old object before the new one.
 */
#include "platform/ui/InputSystem.h"

#include <algorithm>
#include <memory>

#include "platform/Log.h"
#include "platform/ui/EventTargets.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/KeyboardEvents.h"
#include "platform/ui/Utf8.h"

namespace platform {

InputSystem& InputSystem::of(World& world) {
    if (InputSystem* existing = world.system<InputSystem>()) return *existing;
    return *world.addSystem(std::make_unique<InputSystem>(world));
}

// ---- feeding ---------------------------------------------------------------------------------------

void InputSystem::pointerDown(Vec2 screenPoint) {
    mQueue.push_back({Kind::Down, screenPoint, {}, {}, {}});
}

void InputSystem::pointerMove(Vec2 screenPoint) {
    mQueue.push_back({Kind::Move, screenPoint, {}, {}, {}});
}

void InputSystem::pointerUp(Vec2 screenPoint) {
    mQueue.push_back({Kind::Up, screenPoint, {}, {}, {}});
}

void InputSystem::pointerHover(Vec2 screenPoint) {
    mQueue.push_back({Kind::Hover, screenPoint, {}, {}, {}});
}

void InputSystem::pointerLeave() {
    mQueue.push_back({Kind::Leave, {}, {}, {}, {}});
}

void InputSystem::scroll(Vec2 screenPoint, Vec2 delta) {
    mQueue.push_back({Kind::Scroll, screenPoint, delta, {}, {}});
}

void InputSystem::backKey() {
    mQueue.push_back({Kind::Back, {}, {}, {}, {}});
}

void InputSystem::textEntry(std::string_view utf8) {
    // Whatever the backend hands over, handlers only ever see well-formed text.
    std::string text = utf8::sanitize(utf8);
    if (!text.empty()) mQueue.push_back({Kind::Text, {}, {}, std::move(text), {}});
}

void InputSystem::backspace() {
    mQueue.push_back({Kind::Backspace, {}, {}, {}, {}});
}

void InputSystem::enter() {
    mQueue.push_back({Kind::Enter, {}, {}, {}, {}});
}

void InputSystem::keyDown(Key key, Modifiers modifiers, bool repeat) {
    mQueue.push_back({Kind::Key, {}, {}, {}, KeyEvent{key, modifiers, true, repeat}});
}

void InputSystem::keyUp(Key key, Modifiers modifiers) {
    mQueue.push_back({Kind::Key, {}, {}, {}, KeyEvent{key, modifiers, false, false}});
}

// Plays a whole down, up and click on the object with an event of its own, so mPointer and a press
// in progress stay untouched. The target is held as a Ref and tested again before each later step,
// because the handlers in between may remove it.
void InputSystem::pressByKey(GameObject& object) {
    PointerEventData event;
    const Vec2 centre = object.rect().center();
    event.position = event.pressPosition = object.worldMatrix().apply({centre.x, centre.y, 0}).xy();
    event.pressRaycast = event.currentRaycast = &object;
    Ref<GameObject> target = nearestHandler<PointerDownHandler>(&object);
    if (!target) target = nearestHandler<PointerClickHandler>(&object);
    if (!target) return;
    event.pointerPress = target;
    sendTo<PointerDownHandler>(target.get(), [&](PointerDownHandler& h) { h.onPointerDown(event); });
    if (target) sendTo<PointerUpHandler>(target.get(), [&](PointerUpHandler& h) { h.onPointerUp(event); });
    // When the press and the click would land on different objects, no click is sent.
    if (target && nearestHandler<PointerClickHandler>(&object) == target.get())
        sendTo<PointerClickHandler>(target.get(), [&](PointerClickHandler& h) { h.onPointerClick(event); });
}

// ---- queries ---------------------------------------------------------------------------------------

GameObject* InputSystem::raycast(Vec2 screenPoint) const {
    return raycastTop(mWorld, screenPoint);
}

std::vector<GameObject*> InputSystem::raycastAll(Vec2 screenPoint) const {
    return platform::raycastAll(mWorld, screenPoint);
}

bool InputSystem::isPointerOverUI() const {
    return mPointerKnown && raycast(mPointer.position) != nullptr;
}

bool InputSystem::isTyping() const {
    GameObject* selected = mSelected.get();
    return selected && selected->activeInHierarchy() && selected->getComponent<TextEntryHandler>() != nullptr;
}

// While pressed, the shape comes from the drag target, so it holds even when the pointer runs off
// it; a press with nothing to drag shows the arrow. Otherwise the first object with a shape
// source, going up from the hovered one, decides.
CursorKind InputSystem::cursor() const {
    GameObject* from = nullptr;
    if (mPressed)
        from = mPointer.pointerDrag.get();
    else if (mPointer.hovering)
        from = hovered();
    for (GameObject* at = from; at; at = at->parent())
        for (const Ref<Component>& component : handlersOn<CursorShapeSource>(at))
            if (auto* source = dynamic_cast<CursorShapeSource*>(component.get()))
                return source->cursorShape();
    return CursorKind::Arrow;
}

void InputSystem::setSelected(GameObject* object) {
    if (mChangingSelection) {
        log::warning(log::message("InputSystem", "setSelected", "Refused a selection change while one runs"));
        return;
    }
    GameObject* previous = mSelected.get();
    if (object == previous) return;
    // The guard covers both notifications: a handler that calls setSelected() from onDeselect() or
    // onSelect() is refused, so changes can't nest. During onDeselect() mSelected still holds the
    // old object; during onSelect() it holds the new one.
    mChangingSelection = true;
    if (previous) sendTo<DeselectHandler>(previous, [](DeselectHandler& h) { h.onDeselect(); });
    mSelected = object;
    if (object) sendTo<SelectHandler>(object, [](SelectHandler& h) { h.onSelect(); });
    mChangingSelection = false;
}

// ---- frame hooks -----------------------------------------------------------------------------------

void InputSystem::dispatchInput(World&) {
    // Events that handlers queue while these are served wait for the next frame.
    std::vector<Pending> events;
    events.swap(mQueue);
    for (const Pending& event : events)
        process(event);
    // Under a still mouse the table moves (a card slides away): what it hovers follows.
    if (events.empty() && mPointer.hovering && !mPressed) hover(mPointer.position);
}

void InputSystem::endFrame(World&) {
    mBackKeyDown = false;
    mFrameKeys.clear();
}

void InputSystem::onObjectDeactivated(GameObject* object) {
    if (mSelected.get() == object) {
        // setSelected() would refuse during a running change, so the reference is simply dropped
        // and no onDeselect() is sent from here.
        if (mChangingSelection)
            mSelected.reset();
        else
            setSelected(nullptr);
    }
    // Dropped from the hover list without an exit call; if the object is hovered again later, it
    // counts as new and gets an enter call.
    std::erase_if(mHovered, [object](const Ref<GameObject>& hovered) { return hovered.get() == object; });
}

// ---- routing ---------------------------------------------------------------------------------------

void InputSystem::process(const Pending& event) {
    mPointer.used = false;
    switch (event.kind) {
        case Kind::Down:
            press(event.point);
            break;
        case Kind::Move:
            move(event.point);
            break;
        case Kind::Up:
            release(event.point);
            break;
        case Kind::Hover:
            hover(event.point);
            break;
        case Kind::Leave:
            leave();
            break;
        case Kind::Scroll: {
            // The pointer moves first so that the target is found under the scroll point; with a
            // press held, this is a drag step as well.
            move(event.point);
            if (GameObject* target = nearestHandler<ScrollHandler>(mPointer.currentRaycast.get()))
                sendTo<ScrollHandler>(target, [&](ScrollHandler& h) { h.onScroll(mPointer, event.delta); });
            break;
        }
        case Kind::Back:
            mBackKeyDown = true;
            break;
        case Kind::Text:
            sendTo<TextEntryHandler>(mSelected.get(),
                                     [&](TextEntryHandler& h) { h.onTextEntry(event.text); });
            break;
        case Kind::Backspace:
            sendTo<TextEntryHandler>(mSelected.get(), [](TextEntryHandler& h) { h.onBackspace(); });
            break;
        case Kind::Enter:
            sendTo<TextEntryHandler>(mSelected.get(), [](TextEntryHandler& h) { h.onSubmit(); });
            break;
        case Kind::Key:
            processKey(event.key);
            break;
    }
}

void InputSystem::processKey(KeyEvent event) {
    mHeld[static_cast<size_t>(event.key)] = event.down;
    if (event.down) {
        if (event.key == Key::Escape && !event.repeat) mBackKeyDown = true;
        // Read before a handler runs, since onSubmit() may give up the focus. Backspace acts on
        // repeats, so holding it keeps deleting, while Enter submits only on the first press.
        const bool typing = isTyping();
        if (typing && event.key == Key::Enter && !event.repeat) {
            event.takenByText = true;
            sendTo<TextEntryHandler>(mSelected.get(), [](TextEntryHandler& h) { h.onSubmit(); });
        } else if (typing && event.key == Key::Backspace) {
            event.takenByText = true;
            sendTo<TextEntryHandler>(mSelected.get(), [](TextEntryHandler& h) { h.onBackspace(); });
        }
    }
    // Recorded last, so that the stored event carries takenByText and shows that the key was used
    // for typing.
    mFrameKeys.push_back(event);
}

void InputSystem::placePointer(Vec2 point) {
    // Taken before the position is overwritten. The first point gives a zero delta, as there is
    // nothing to measure from.
    mPointer.delta = mPointerKnown ? point - mPointer.position : Vec2{};
    mPointer.position = point;
    mPointerKnown = true;
    GameObject* hit = raycast(point);
    mPointer.currentRaycast = hit;
    updateHover(hit);
}

// Compares the old and new chains, each running from the hit object up to its root, and reports
// only the differences: moving between two buttons in one panel sends an exit to the first and an
// enter to the second, and nothing to the panel. Exits go first, and mHovered already holds the
// new chain when they run.
void InputSystem::updateHover(GameObject* hit) {
    std::vector<GameObject*> chain;
    for (GameObject* at = hit; at; at = at->parent())
        chain.push_back(at);
    auto previous = std::move(mHovered);
    mHovered.assign(chain.begin(), chain.end());
    for (const Ref<GameObject>& old : previous) {
        GameObject* object = old.get();
        if (object && std::find(chain.begin(), chain.end(), object) == chain.end())
            sendTo<PointerExitHandler>(object, [&](PointerExitHandler& h) { h.onPointerExit(mPointer); });
    }
    for (GameObject* object : chain) {
        bool wasHovered = std::any_of(previous.begin(), previous.end(),
                                      [object](const Ref<GameObject>& old) { return old.get() == object; });
        if (!wasHovered)
            sendTo<PointerEnterHandler>(object, [&](PointerEnterHandler& h) { h.onPointerEnter(mPointer); });
    }
}

void InputSystem::hover(Vec2 point) {
    // A move with the button held is a drag step whatever the backend called it.
    if (mPressed) {
        move(point);
        return;
    }
    mPointer.hovering = true;
    placePointer(point);
}

void InputSystem::leave() {
    if (mPressed) return;  // the press keeps its target until its release
    mPointer.hovering = false;
    mPointer.currentRaycast.reset();
    updateHover(nullptr);
}

void InputSystem::press(Vec2 point) {
    // A press without a release (a lost event) ends the old press first, so nothing stays held.
    if (mPressed) release(mPointer.position);
    mPointer.hovering = false;
    placePointer(point);
    // placePointer() measured the jump from the last known point; a press is no movement, so that
    // is cleared.
    mPointer.delta = {};
    mPointer.pressPosition = point;
    mPointer.pressRaycast = mPointer.currentRaycast;
    mPointer.dragging = false;
    GameObject* hit = mPointer.currentRaycast.get();

    // Pressing anywhere but on the focused widget takes the keyboard focus away.
    if (nearestHandler<SelectHandler>(hit) != mSelected.get()) setSelected(nullptr);

    mPressed = true;
    mPointer.pointerDrag = nearestHandler<DragHandler>(hit);
    // With no down handler, the nearest click handler becomes the press target, so it can still be
    // clicked. pointerPress is set before the call so that the handler sees it in the event.
    if (GameObject* target = nearestHandler<PointerDownHandler>(hit)) {
        mPointer.pointerPress = target;
        sendTo<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(mPointer); });
    } else {
        mPointer.pointerPress = nearestHandler<PointerClickHandler>(hit);
    }
}

void InputSystem::move(Vec2 point) {
    placePointer(point);
    if (mPressed) drag();
}

void InputSystem::drag() {
    if (!mPointer.pointerDrag || mPointer.delta == Vec2{}) return;
    if (!mPointer.dragging) {
        // The threshold counts only until the drag starts; after that, even small steps near the
        // start point are sent. With a threshold of 10 and a press at (100, 100), a move to (103,
        // 104) is 5 away and does nothing, while (106, 108) is 10 away and starts the drag. That
        // step sends onBeginDrag() and then onDrag().
        if ((mPointer.position - mPointer.pressPosition).length() < mDragThreshold) return;
        mPointer.dragging = true;
        sendTo<BeginDragHandler>(mPointer.pointerDrag.get(),
                                 [&](BeginDragHandler& h) { h.onBeginDrag(mPointer); });
    }
    // A drag taken over by another target ends the press on the first one: an early release, and with
    // no press target left the release brings no click.
    if (mPointer.pointerPress.get() != mPointer.pointerDrag.get()) {
        GameObject* pressed = mPointer.pointerPress.get();
        if (pressed) sendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(mPointer); });
        mPointer.pointerPress.reset();
    }
    sendTo<DragHandler>(mPointer.pointerDrag.get(), [&](DragHandler& h) { h.onDrag(mPointer); });
}

// The final move gives a last drag step and a fresh raycast; then come the up call, a click or a
// drop, and the end of the drag. A click needs the pressed object to be the click target under the
// release point, and it rules out a drop. clearPress() comes last, so the handlers still find the
// press data in mPointer.
void InputSystem::release(Vec2 point) {
    move(point);
    if (!mPressed) return;
    GameObject* hit = mPointer.currentRaycast.get();
    Ref<GameObject> pressed = mPointer.pointerPress;
    if (pressed)
        sendTo<PointerUpHandler>(pressed.get(), [&](PointerUpHandler& h) { h.onPointerUp(mPointer); });

    GameObject* clickTarget = nearestHandler<PointerClickHandler>(hit);
    if (pressed && pressed.get() == clickTarget) {
        sendTo<PointerClickHandler>(clickTarget, [&](PointerClickHandler& h) { h.onPointerClick(mPointer); });
    } else if (mPointer.dragging) {
        if (GameObject* dropTarget = nearestHandler<DropHandler>(hit))
            sendTo<DropHandler>(dropTarget, [&](DropHandler& h) { h.onDrop(mPointer); });
    }
    if (mPointer.dragging && mPointer.pointerDrag)
        sendTo<EndDragHandler>(mPointer.pointerDrag.get(), [&](EndDragHandler& h) { h.onEndDrag(mPointer); });
    clearPress();
}

void InputSystem::clearPress() {
    mPressed = false;
    mPointer.dragging = false;
    mPointer.pointerPress.reset();
    mPointer.pointerDrag.reset();
    mPointer.pressRaycast.reset();
}

}  // namespace platform

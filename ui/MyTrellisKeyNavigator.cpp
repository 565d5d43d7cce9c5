/*
 * Moves a keyboard focus over the buttons and toggles below one scope object and turns Enter into
 * a press. Each update first drops a focus whose scope changed or whose widget can no longer be
 * pressed, then goes through the frame's keys in order. Step collects the widgets afresh for each
 * Tab and looks for the focused one among them, so widgets may come and go between presses.
 */
#include "MyTrellisKeyNavigator.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/Toggle.h"

using platform::GameObject;

namespace {
constexpr platform::Color kFrameColor{1.0f, 0.16f, 0.86f, 1};  // the card focus ring's magenta
constexpr float kFrameWidth = 6;
constexpr float kFrameGap = 4;  // between the widget's edge and the frame

bool reachable(const platform::InputSystem& input, GameObject& widget) {
    const platform::Vec2 centre = widget.rect().center();
    // The hit may be a label or image inside the widget, which counts as the widget; no hit, or
    // anything else on top, makes it unreachable.
    GameObject* hit = input.raycast(widget.worldMatrix().apply({centre.x, centre.y, 0}).xy());
    return hit && (hit == &widget || hit->isChildOf(&widget));
}

bool focusable(const platform::InputSystem& input, GameObject& object) {
    if (!object.activeInHierarchy() || !object.hasRect()) return false;
    platform::Selectable* widget = object.getComponent<platform::Button>();
    if (!widget) widget = object.getComponent<platform::Toggle>();
    return widget && widget->isActiveAndEnabled() && widget->isInteractable() && reachable(input, object);
}

void collect(const platform::InputSystem& input, GameObject& at, std::vector<GameObject*>& out) {
    // An inactive object cuts off its whole subtree.
    if (!at.activeInHierarchy()) return;
    // A parent goes in before its children and siblings follow in order, which fixes the Tab
    // order.
    if (focusable(input, at)) out.push_back(&at);
    for (int i = 0; i < at.childCount(); ++i)
        if (GameObject* child = at.child(i)) collect(input, *child, out);
}

// Four bars around the parent's rectangle, a little outside it.
GameObject* makeFrame(GameObject& widget) {
    GameObject* frame = widget.world().createObject(MyTrellisKeyNavigator::kFrameName, &widget);
    frame->setRectLayout({});
    frame->stretchToParent();
    // The frame extends 4 + 6 = 10 beyond each edge, so bars 6 thick along its inside leave a gap
    // of 4.
    const float out = kFrameGap + kFrameWidth;
    frame->setOffsetMin({-out, -out});
    frame->setOffsetMax({out, out});
    struct Bar {
        platform::Vec2 anchorMin, anchorMax, sizeDelta;
    };
    // Top, bottom, left and right: each bar stretches along its side, where its size is 0, and is
    // kFrameWidth thick across it.
    const Bar bars[] = {{{0, 1}, {1, 1}, {0, kFrameWidth}},
                        {{0, 0}, {1, 0}, {0, kFrameWidth}},
                        {{0, 0}, {0, 1}, {kFrameWidth, 0}},
                        {{1, 0}, {1, 1}, {kFrameWidth, 0}}};
    for (const Bar& bar : bars) {
        GameObject* part = widget.world().createObject("bar", frame);
        platform::RectLayout layout;
        layout.anchorMin = bar.anchorMin;
        layout.anchorMax = bar.anchorMax;
        // Where both anchors coincide the pivot takes their value, so the bar grows inwards: the
        // top bar has pivot y 1 and lies below the frame's top edge.
        layout.pivot = {bar.anchorMin.x == bar.anchorMax.x ? bar.anchorMin.x : 0.5f,
                        bar.anchorMin.y == bar.anchorMax.y ? bar.anchorMin.y : 0.5f};
        layout.sizeDelta = bar.sizeDelta;
        part->setRectLayout(layout);
        auto* image = part->addComponent<platform::Image>();
        image->color = kFrameColor;
        // The bars lie outside the widget, where they would otherwise catch taps meant for its
        // neighbours.
        image->raycastTarget = false;
    }
    return frame;
}
}  // namespace

bool MyTrellisKeyNavigator::CanPress(const platform::InputSystem& input, GameObject& widget) {
    return focusable(input, widget);
}

std::vector<GameObject*> MyTrellisKeyNavigator::Focusables(const platform::InputSystem& input,
                                                           GameObject& scope) {
    std::vector<GameObject*> found;
    collect(input, scope, found);
    return found;
}

void MyTrellisKeyNavigator::update(platform::InputSystem& input, GameObject* scope) {
    // Done before the keys are read, so Enter cannot press a widget of the scope just left.
    if (scope != mScope.get()) {
        ClearFocus();
        mScope = scope;
    }
    // Checked on each update, because the widget may have been hidden, disabled or covered since
    // it got the focus.
    if (GameObject* focused = mFocused.get(); focused && (!scope || !focusable(input, *focused)))
        ClearFocus();
    // Typing only suspends the keys; the upkeep of the focus above still runs.
    if (!scope || input.isTyping()) return;
    for (const platform::KeyEvent& key : input.keyEvents()) {
        if (!key.down || key.takenByText) continue;
        // A held Tab keeps stepping, while Enter needs a fresh press without modifiers.
        if (key.key == platform::Key::Tab && !key.modifiers.ctrl && !key.modifiers.alt) {
            Step(input, key.modifiers.shift);
        } else if (key.key == platform::Key::Enter && !key.repeat && key.modifiers.none()) {
            // The press may close the scope (a dialog's close button): the focus must not outlive it.
            platform::Ref<GameObject> pressed = mFocused;
            if (GameObject* widget = pressed.get()) input.pressByKey(*widget);
            // The frame's remaining keys are dropped, since the press may have changed what can be
            // focused.
            return;
        }
    }
}

void MyTrellisKeyNavigator::Step(const platform::InputSystem& input, bool backwards) {
    GameObject* scope = mScope.get();
    if (!scope) return;
    const std::vector<GameObject*> widgets = Focusables(input, *scope);
    if (widgets.empty()) {
        ClearFocus();
        return;
    }
    const auto n = static_cast<long>(widgets.size());
    const auto at = std::find(widgets.begin(), widgets.end(), mFocused.get());
    // Going back adds n - 1 instead of subtracting 1, so the remainder is never negative: of 3
    // widgets, index 0 goes back to (0 + 2) % 3 = 2, and index 2 goes forward to 0. Without a
    // focused widget in the list, Tab starts at the first and Shift+Tab at the last.
    long next = 0;
    if (at == widgets.end())
        next = backwards ? n - 1 : 0;
    else
        next = ((at - widgets.begin()) + (backwards ? n - 1 : 1)) % n;
    SetFocus(widgets[static_cast<size_t>(next)]);
}

void MyTrellisKeyNavigator::SetFocus(GameObject* widget) {
    // With a single widget Tab lands on it again, and its frame is kept.
    if (widget == mFocused.get()) return;
    ClearFocus();
    if (!widget) return;
    mFocused = widget;
    mFrame = makeFrame(*widget);
}

void MyTrellisKeyNavigator::ClearFocus() {
    if (GameObject* frame = mFrame.get()) frame->world().destroy(frame);
    mFrame.reset();
    mFocused.reset();
}

#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The keys the game reads, in the platform's own terms: backends translate their key codes into these,
// and game code never sees a backend's codes. Keys the game has no use for arrive as `Unknown`.
enum class Key : std::uint8_t {
    Unknown = 0,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// The modifier keys held with a key.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool none() const { return !shift && !ctrl && !alt; }
    bool operator==(const Modifiers&) const = default;
    static Modifiers withShift() { return {true, false, false}; }
};

// One key going down (or, with `down` false, up). A key held down repeats its down events with
// `repeat` set, as desktop systems do.
struct KeyEvent {
    Key key = Key::Unknown;
    Modifiers modifiers;
    bool down = true;
    bool repeat = false;
    bool takenByText = false;  // set by the input system: the focused text field used it
};

// "Left", "Space", "K": for logs and test names.
std::string_view keyName(Key key);

}  // namespace platform

/*
 * Turns a key into its name through a fixed table.
 */
#include "platform/ui/Key.h"

#include <array>

namespace platform {

std::string_view keyName(Key key) {
    // Indexed by the enum's value, so the names must stay in the enum's order, with F12 last. A
    // value past the end gives "Unknown".
    static constexpr std::array<std::string_view, static_cast<size_t>(Key::F12) + 1> kNames = {
        "Unknown", "Left", "Right", "Up", "Down", "Space", "Enter", "Escape", "Tab", "Backspace", "A",  "B",
        "C",       "D",    "E",     "F",  "G",    "H",     "I",     "J",      "K",   "L",         "M",  "N",
        "O",       "P",    "Q",     "R",  "S",    "T",     "U",     "V",      "W",   "X",         "Y",  "Z",
        "0",       "1",    "2",     "3",  "4",    "5",     "6",     "7",      "8",   "9",         "F1", "F2",
        "F3",      "F4",   "F5",    "F6", "F7",   "F8",    "F9",    "F10",    "F11", "F12"};
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

}  // namespace platform

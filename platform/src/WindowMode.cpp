/*
 * Fits a wanted window onto one of the displays: the one it overlaps most, keeping its position as
 * far as possible, or the first one, centred, when it touches none.
 */
#include "platform/WindowMode.h"

#include <algorithm>

namespace platform {

namespace {
long long overlap(const WindowPlacement& a, const WindowPlacement& b) {
    long long width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    long long height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}
}  // namespace

WindowPlacement fitOnDisplays(WindowPlacement wanted, const std::vector<WindowPlacement>& displays,
                              int minWidth, int minHeight) {
    wanted.width = std::max(wanted.width, minWidth);
    wanted.height = std::max(wanted.height, minHeight);
    if (displays.empty()) return wanted;
    const WindowPlacement* best = nullptr;
    long long bestArea = 0;
    for (const WindowPlacement& display : displays)
        if (long long area = overlap(wanted, display); area > bestArea) {
            best = &display;
            bestArea = area;
        }
    const WindowPlacement& display = best ? *best : displays.front();
    WindowPlacement fitted = wanted;
    // The display size wins over the minimum.
    fitted.width = std::min(wanted.width, display.width);
    fitted.height = std::min(wanted.height, display.height);
    if (!best) {
        fitted.x = display.x + (display.width - fitted.width) / 2;
        fitted.y = display.y + (display.height - fitted.height) / 2;
        return fitted;
    }
    // The width was cut first, so the upper bound is not below the lower: 800 wide on a 1920
    // display at 0 gives 0 to 1120.
    fitted.x = std::clamp(wanted.x, display.x, display.x + display.width - fitted.width);
    fitted.y = std::clamp(wanted.y, display.y, display.y + display.height - fitted.height);
    return fitted;
}

}  // namespace platform

/*
 * Reads and writes the window placement and two switches through the preference store, which is
 * looked up afresh on each access. Without a world or a store, reads give none or off and writes
 * are dropped. The placement is spread over four integer keys and judged as a whole when read.
 */
#include "profile/DesktopProfile.h"

#include <cstdlib>

#include "platform/Preferences.h"
#include "platform/World.h"

namespace {
platform::Preferences* store() {
    platform::World* world = platform::World::current();
    return world ? world->preferences() : nullptr;
}

bool readSwitch(const char* key) {
    const platform::Preferences* preferences = store();
    return preferences && preferences->getInt(key, 0) == 1;
}

void writeInt(const char* key, int value) {
    if (platform::Preferences* preferences = store()) preferences->setInt(key, value);
}
}  // namespace

DesktopProfile* DesktopProfile::Instance() {
    platform::World* world = platform::World::current();
    return world ? &world->instance<DesktopProfile>() : nullptr;
}

std::optional<platform::WindowPlacement> DesktopProfile::WindowPlacement() const {
    const platform::Preferences* preferences = store();
    if (!preferences) return std::nullopt;
    for (const char* key : {kKeyWindowX, kKeyWindowY, kKeyWindowWidth, kKeyWindowHeight})
        if (!preferences->hasKey(key)) return std::nullopt;
    // A value stored as the wrong kind reads as the sentinel, which no sane placement has.
    constexpr int kWrong = -2147483647;
    platform::WindowPlacement placement{
        preferences->getInt(kKeyWindowX, kWrong), preferences->getInt(kKeyWindowY, kWrong),
        preferences->getInt(kKeyWindowWidth, kWrong), preferences->getInt(kKeyWindowHeight, kWrong)};
    // Both bounds are inclusive: a side of 200 or 16384 passes, while 199 discards the whole
    // placement.
    auto sideOk = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    // Widened before std::abs, which would overflow on the lowest int. Negative positions are
    // accepted, down to -100000.
    auto positionOk = [](int at) { return std::abs(static_cast<long long>(at)) <= kFarthestPosition; };
    if (!sideOk(placement.width) || !sideOk(placement.height) || !positionOk(placement.x) ||
        !positionOk(placement.y))
        return std::nullopt;
    return placement;
}

// Nothing is checked here: a placement out of bounds is stored as given and then reads back as
// none.
void DesktopProfile::WindowPlacement(const platform::WindowPlacement& placement) {
    writeInt(kKeyWindowX, placement.x);
    writeInt(kKeyWindowY, placement.y);
    writeInt(kKeyWindowWidth, placement.width);
    writeInt(kKeyWindowHeight, placement.height);
}

bool DesktopProfile::Fullscreen() const {
    return readSwitch(kKeyFullscreen);
}

void DesktopProfile::Fullscreen(bool fullscreen) {
    writeInt(kKeyFullscreen, fullscreen ? 1 : 0);
}

bool DesktopProfile::MeldCues() const {
    return readSwitch(kKeyMeldCues);
}

void DesktopProfile::MeldCues(bool meldCues) {
    // Must be read before the write, which replaces the old value. An absent key counts as off, so
    // storing off for the first time announces nothing.
    bool before = MeldCues();
    writeInt(kKeyMeldCues, meldCues ? 1 : 0);
    if (before != meldCues) OnChangeMeldCues(meldCues);
}

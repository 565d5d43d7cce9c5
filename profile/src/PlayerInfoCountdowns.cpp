// The profile's three countdowns: the timed gold bonus and the two advertisement intervals, each kept in
// the store as the moment it ends.
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Preferences.h"
#include "platform/World.h"
#include "profile/PlayerInfo.h"

using platform::Preferences;
using platform::World;

namespace {
// Up to 15 significant digits, as the game has always written them; the same in every locale.
std::string momentText(double seconds) {
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// The whole text must be a finite number.
std::optional<double> readMoment(const std::string& text) {
    double seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}
}  // namespace

double PlayerInfo::secondsSinceOrigin() const {
    World* world = World::current();
    auto now = world ? world->wallClock().now() : std::chrono::system_clock::now();
    // The local reading: the clock's UTC moment moved by the zone's offset at that moment.
    auto local = now.time_since_epoch() + std::chrono::seconds(platform::WallClock::utcOffsetSeconds(now));
    return std::chrono::duration<double>(local - mDateTimeOrigin.time_since_epoch()).count();
}

void PlayerInfo::startCountDown(const char* key, double seconds) {
    if (Preferences* preferences = store())
        preferences->setString(key, momentText(secondsSinceOrigin() + seconds));
}

int PlayerInfo::secondsLeft(const char* key, std::int64_t fullLength) const {
    const Preferences* preferences = store();
    if (!preferences || !preferences->hasKey(key)) return 0;
    // A text that is no number counts as over; the next reset writes a good one.
    std::optional<double> end = readMoment(preferences->getString(key));
    if (!end) return 0;
    double left = std::trunc(*end - secondsSinceOrigin());
    if (!(left > 0)) return 0;
    // A clock moved back (a time-zone change, daylight saving) must not leave more than a full countdown.
    return static_cast<int>(
        std::min<double>(left, static_cast<double>(std::max<std::int64_t>(fullLength, 0))));
}

std::int64_t PlayerInfo::interstitialLength() const {
    const AdIntervalSource* source = mAdIntervals.get();
    return source && source->fetchSucceeded() ? source->interstitialSeconds() : kDefaultInterstitialSeconds;
}

std::int64_t PlayerInfo::videoLength() const {
    const AdIntervalSource* source = mAdIntervals.get();
    return source && source->fetchSucceeded() ? source->videoRewardedSeconds() : kDefaultVideoSeconds;
}

int PlayerInfo::TimeCountDownBonus() const {
    return secondsLeft(kKeyTimeBonus, kBonusSeconds);
}

float PlayerInfo::TimeCountDownInterstitial() const {
    return static_cast<float>(secondsLeft(kKeyTimeInterstitialAds, interstitialLength()));
}

float PlayerInfo::TimeCountDownVideo() const {
    return static_cast<float>(secondsLeft(kKeyTimeVideoAds, videoLength()));
}

void PlayerInfo::resetCountDownBonus() {
    startCountDown(kKeyTimeBonus, kBonusSeconds);
}

void PlayerInfo::resetCountDownInterstitialAds() {
    // Before a fetch succeeded the remote value is 0: the countdown is over as soon as it starts.
    const AdIntervalSource* source = mAdIntervals.get();
    startCountDown(kKeyTimeInterstitialAds,
                   source ? static_cast<double>(source->interstitialSeconds()) : 0.0);
}

void PlayerInfo::resetCountDownVideoAds() {
    const AdIntervalSource* source = mAdIntervals.get();
    startCountDown(kKeyTimeVideoAds, source ? static_cast<double>(source->videoRewardedSeconds()) : 0.0);
}

/*
 * Gives the current time, the start of today and moments relative to it, as dates or as
 * milliseconds since the Unix epoch. The present is read through Now, which uses the world's wall
 * clock if there is a world and the system clock otherwise. Days begin where that time is rounded
 * down to a whole day, with no time zone offset applied.
 */
#include "support/MyLocalTime.h"

#include "platform/World.h"

namespace chrono = std::chrono;
using Milliseconds = chrono::milliseconds;

namespace {
std::int64_t millisecondsOf(chrono::system_clock::duration sinceEpoch) {
    return chrono::duration_cast<Milliseconds>(sinceEpoch).count();  // the fraction is dropped
}
chrono::sys_days today() {
    return chrono::floor<chrono::days>(MyLocalTime::Now());
}
}  // namespace

chrono::system_clock::time_point MyLocalTime::Now() {
    if (platform::World* world = platform::World::current()) return world->wallClock().now();
    return chrono::system_clock::now();
}

std::int64_t MyLocalTime::CurrentUnixTime() {
    return millisecondsOf(Now().time_since_epoch());
}

std::int64_t MyLocalTime::TodayUnixTime() {
    return millisecondsOf(today().time_since_epoch());
}

std::int64_t MyLocalTime::TomorrowUnixTime() {
    return TodayUnixTime() + kMillisecondsPerDay;
}

MyLocalTime::Date MyLocalTime::GetTimeSinceUnixEpoch(std::int64_t milliseconds) {
    return EpochTime() + Milliseconds(milliseconds);
}

MyLocalTime::Date MyLocalTime::GetTimeSinceToday(std::int64_t milliseconds) {
    return Date(today()) + Milliseconds(milliseconds);
}

MyLocalTime::Date MyLocalTime::GetTimeSinceMonday(std::int64_t milliseconds) {
    chrono::sys_days day = today();
    // Shifts the encoding so that Monday counts 0 and Sunday 6: Wednesday is 3, and (3 + 6) % 7
    // gives 2 days back.
    unsigned daysSinceMonday = (chrono::weekday(day).c_encoding() + 6) % 7;  // Sunday encodes as 0
    return Date(day - chrono::days(daysSinceMonday)) + Milliseconds(milliseconds);
}

std::int64_t MyLocalTime::ConvertDateTimeToUnixTime(chrono::system_clock::time_point date) {
    return millisecondsOf(date.time_since_epoch());
}

std::int64_t MyLocalTime::ConvertDateTimeToUnixTime(LocalDate date) {
    // Takes the local fields as they stand, without an offset, unlike
    // ConvertDateLocalTimeToUnixTime.
    return millisecondsOf(date.time_since_epoch());
}

std::int64_t MyLocalTime::ConvertDateLocalTimeToUnixTime(LocalDate date) {
    // The offset is the one in force at the epoch, whatever the date. With 3600 seconds, 01:00 on
    // 1 January 1970 gives 0.
    long epochOffset = platform::WallClock::utcOffsetSeconds(chrono::system_clock::time_point{});
    return millisecondsOf(date.time_since_epoch()) - epochOffset * 1000LL;
}

bool MyLocalTime::IsThisMomentInTimeRangeOfToday(std::int64_t beginMilliseconds,
                                                 std::int64_t endMilliseconds) {
    std::int64_t midnight = TodayUnixTime();
    std::int64_t now = CurrentUnixTime();
    // Both ends belong to the range. If begin is greater than end, no moment fits.
    return midnight + beginMilliseconds <= now && now <= midnight + endMilliseconds;
}

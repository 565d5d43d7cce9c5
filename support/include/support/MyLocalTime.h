#pragma once

#include <chrono>
#include <cstdint>

// Dates as Unix milliseconds and day-relative questions in UTC. "Now" is the scene's wall clock, so
// tests (and a frozen clock) decide what today is.
class MyLocalTime {
  public:
    using Date = std::chrono::sys_time<std::chrono::milliseconds>;
    // A clock reading without a zone (what a local date shows).
    using LocalDate = std::chrono::local_time<std::chrono::system_clock::duration>;

    static constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

    static Date EpochTime() { return Date{}; }
    static std::chrono::system_clock::time_point Now();

    static std::int64_t CurrentUnixTime();
    static std::int64_t TodayUnixTime();  // today's UTC midnight
    static std::int64_t TomorrowUnixTime();

    static Date GetTimeSinceUnixEpoch(std::int64_t milliseconds);
    static Date GetTimeSinceToday(std::int64_t milliseconds);
    // From the midnight (UTC) of the most recent Monday: today on a Monday, six days back on a Sunday.
    static Date GetTimeSinceMonday(std::int64_t milliseconds);

    // The date's clock reading taken unchanged: a local reading counts as if it were UTC.
    static std::int64_t ConvertDateTimeToUnixTime(std::chrono::system_clock::time_point date);
    static std::int64_t ConvertDateTimeToUnixTime(LocalDate date);
    // The reading minus the epoch's reading in the local zone.
    static std::int64_t ConvertDateLocalTimeToUnixTime(LocalDate date);

    // Today's UTC midnight + begin <= now <= today's UTC midnight + end.
    static bool IsThisMomentInTimeRangeOfToday(std::int64_t beginMilliseconds, std::int64_t endMilliseconds);
};

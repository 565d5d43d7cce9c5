/*
 * Checks the clock helpers against a wall clock that each test pins to a chosen moment, so every
 * expected value is exact. MyLocalTime is asked for the current time, day and week boundaries,
 * ranges within a day and conversions to Unix milliseconds. MyOnlineTime is then checked on top of
 * it as the device time plus an offset learnt from a server. Moments are built as UTC; only the
 * local conversion depends on the process time zone, which a guard changes and restores.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/World.h"
#include "support/MyLocalTime.h"
#include "support/MyOnlineTime.h"

using namespace platform;
using namespace std::chrono;

namespace {
constexpr std::int64_t kDay = MyLocalTime::kMillisecondsPerDay;

// Builds a UTC moment from a date and a time of day, in the milliseconds that the wall clock is
// set with.
sys_time<milliseconds> at(year_month_day date, hours h = hours(0), minutes m = minutes(0),
                          seconds s = seconds(0)) {
    return sys_days(date) + h + m + s;
}

struct Clocks : ::testing::Test {
    World world;
    void setNow(sys_time<milliseconds> now) { world.wallClock().setFixed(now); }
};

// Sets the local zone for one test, then puts the old one back.
struct ZoneGuard {
    std::string previous;
    // Tells an unset TZ from an empty one, so that the destructor can restore either.
    bool had;
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        had = old != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (had) previous = old;
        setenv("TZ", zone, 1);
        // The C library takes up a changed TZ here; the destructor needs the same call after
        // restoring the value.
        tzset();
    }
    ~ZoneGuard() {
        if (had)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};
}  // namespace

TEST_F(Clocks, NowTodayAndTomorrowFollowTheScenesWallClock) {
    auto moment = at(2024y / March / 14, hours(15), minutes(9), seconds(26)) + milliseconds(535);
    setNow(moment);
    // Dividing one duration by another gives a plain count, here 19796 days as 1710374400000 ms.
    const std::int64_t midnight = sys_days(2024y / March / 14).time_since_epoch() / milliseconds(1);
    EXPECT_EQ(MyLocalTime::CurrentUnixTime(), 1710428966535);
    EXPECT_EQ(MyLocalTime::TodayUnixTime(), midnight);
    EXPECT_EQ(MyLocalTime::TomorrowUnixTime(), midnight + kDay);
    // 90,000 ms after midnight is 00:01:30, whatever the time of day now.
    EXPECT_EQ(MyLocalTime::GetTimeSinceToday(90'000),
              MyLocalTime::Date(sys_days(2024y / March / 14)) + seconds(90));
    EXPECT_EQ(MyLocalTime::GetTimeSinceUnixEpoch(1710428966535), moment);
    EXPECT_EQ(MyLocalTime::EpochTime().time_since_epoch().count(), 0);
}

TEST_F(Clocks, FractionsOfAMillisecondAreDropped) {
    world.wallClock().setFixed(system_clock::time_point(milliseconds(1000) + microseconds(999)));
    EXPECT_EQ(MyLocalTime::CurrentUnixTime(), 1000);
}

TEST_F(Clocks, BeforeTheEpochTodayIsTheMidnightBeforeNow) {
    // One hour before the epoch is -3,600,000 ms. Rounding toward zero would give day 0, so the
    // day has to be rounded down.
    setNow(at(1969y / December / 31, hours(23)));
    EXPECT_EQ(MyLocalTime::TodayUnixTime(), -kDay);
}

TEST_F(Clocks, MondayIsTodayOnMondaysAndSixDaysBackOnSundays) {
    struct Case {
        year_month_day today;
        year_month_day monday;
    };
    const Case cases[] = {
        {2024y / March / 11, 2024y / March / 11},    // a Monday
        {2024y / March / 12, 2024y / March / 11},    // Tuesday
        {2024y / March / 16, 2024y / March / 11},    // Saturday
        {2024y / March / 17, 2024y / March / 11},    // Sunday: six days back
        {2024y / March / 1, 2024y / February / 26},  // across a month end
    };
    for (const Case& c : cases) {
        // The last second of the day shows that the time of day is dropped before the days back to
        // Monday are counted. For Friday 1 March that is four days, to 26 February.
        setNow(at(c.today, hours(23), minutes(59), seconds(59)));
        EXPECT_EQ(MyLocalTime::GetTimeSinceMonday(0), MyLocalTime::Date(sys_days(c.monday)))
            << sys_days(c.today).time_since_epoch().count();
        EXPECT_EQ(MyLocalTime::GetTimeSinceMonday(3'600'000),
                  MyLocalTime::Date(sys_days(c.monday)) + hours(1));
    }
}

TEST_F(Clocks, RangeOfTodayIncludesBothEnds) {
    const auto day = 2024y / June / 5;
    struct Case {
        sys_time<milliseconds> now;
        std::int64_t begin, end;
        bool inside;
    };
    // Ranges are milliseconds since midnight with both ends included: 09:00:00.000 is inside 8 to
    // 9 hours and one millisecond later is not. A range whose begin is after its end does not wrap
    // past midnight.
    const Case cases[] = {
        {at(day), 0, kDay, true},
        {at(day, hours(23), minutes(59), seconds(59)) + milliseconds(999), 0, kDay, true},
        {at(day, hours(12)), 0, kDay, true},
        {at(day, hours(8)), 8 * 3'600'000, 9 * 3'600'000, true},  // exactly at the start
        {at(day, hours(9)), 8 * 3'600'000, 9 * 3'600'000, true},  // exactly at the end
        {at(day, hours(9)) + milliseconds(1), 8 * 3'600'000, 9 * 3'600'000, false},
        {at(day, hours(7), minutes(59)), 8 * 3'600'000, 9 * 3'600'000, false},
        {at(day, hours(12)), 9 * 3'600'000, 8 * 3'600'000, false},  // begin after end: never
        {at(day), kDay, 0, false},
    };
    for (const Case& c : cases) {
        setNow(c.now);
        EXPECT_EQ(MyLocalTime::IsThisMomentInTimeRangeOfToday(c.begin, c.end), c.inside)
            << c.now.time_since_epoch().count() << " in " << c.begin << ".." << c.end;
    }
}

TEST_F(Clocks, DateConversionsReadTheClockAsWritten) {
    auto utcNoon = at(2024y / January / 2, hours(12));
    EXPECT_EQ(MyLocalTime::ConvertDateTimeToUnixTime(utcNoon), 1704196800000);
    // A local reading of noon counts as noon UTC.
    local_time<milliseconds> localNoon{utcNoon.time_since_epoch()};
    EXPECT_EQ(MyLocalTime::ConvertDateTimeToUnixTime(localNoon), 1704196800000);

    // In a TZ string the sign is reversed, so -7 means east of UTC. The guard comes after the UTC
    // checks and lasts to the end of the test.
    ZoneGuard zone("XYZ-7");  // seven hours east of UTC, no daylight saving
    // The epoch reads 07:00 there, so a local reading is seven hours ahead of its Unix time.
    EXPECT_EQ(MyLocalTime::ConvertDateLocalTimeToUnixTime(localNoon), 1704196800000 - 7 * 3'600'000);
}

TEST_F(Clocks, OnlineTimeKeepsTheServerOffsetAsTheDeviceClockMoves) {
    setNow(at(2024y / May / 1));
    const std::int64_t device = MyLocalTime::CurrentUnixTime();
    // The offset is server time minus device time, so a positive one means the server is ahead.
    MyOnlineTime::SyncOnlineTime(device + 90'000);
    EXPECT_EQ(MyOnlineTime::OffsetUnixTime(), 90'000);
    EXPECT_EQ(MyOnlineTime::CurrentUnixTime(), device + 90'000);

    world.wallClock().advance(milliseconds(5'000));
    // The offset stays at 90,000 while the device moves by 5,000, hence 95,000 past the start.
    EXPECT_EQ(MyOnlineTime::CurrentUnixTime(), device + 95'000);
    EXPECT_EQ(MyOnlineTime::CurrentDateTime(), at(2024y / May / 1) + seconds(95));

    // A new sync replaces the old offset instead of adding to it, and the offset may be negative.
    MyOnlineTime::SyncOnlineTime(MyLocalTime::CurrentUnixTime() - 1'000);  // a server behind us
    EXPECT_EQ(MyOnlineTime::OffsetUnixTime(), -1'000);
}

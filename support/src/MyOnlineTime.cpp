/*
 * Keeps the difference between a given online Unix time and the local clock, and adds it to later
 * local readings.
 */
#include "support/MyOnlineTime.h"

void MyOnlineTime::SyncOnlineTime(std::int64_t onlineUnixTime) {
    mOffsetUnixTime = onlineUnixTime - MyLocalTime::CurrentUnixTime();
}

std::int64_t MyOnlineTime::CurrentUnixTime() {
    return MyLocalTime::CurrentUnixTime() + mOffsetUnixTime;
}

MyLocalTime::Date MyOnlineTime::CurrentDateTime() {
    return MyLocalTime::GetTimeSinceUnixEpoch(CurrentUnixTime());
}

#pragma once

#include <cstdint>

#include "support/MyLocalTime.h"

// A server's clock, kept as an offset to the device's clock.
class MyOnlineTime {
  public:
    static void SyncOnlineTime(std::int64_t onlineUnixTime);
    static std::int64_t CurrentUnixTime();
    static MyLocalTime::Date CurrentDateTime();
    static std::int64_t OffsetUnixTime() { return mOffsetUnixTime; }

  private:
    static inline std::int64_t mOffsetUnixTime = 0;  // server time minus device time, milliseconds
};

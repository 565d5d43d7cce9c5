#pragma once

#include <cstdint>

#include "platform/Object.h"

// Where the profile's advertisement countdowns learn their lengths: the two remote settings
// "admob_interstitial" and "admob_video_rewarded", in seconds. The remote-configuration manager
// implements it; the profile only holds it weakly, as it may go first.
class AdIntervalSource : public platform::Object {
  public:
    // 0 until a fetch has succeeded in this run.
    virtual std::int64_t interstitialSeconds() const = 0;
    virtual std::int64_t videoRewardedSeconds() const = 0;
    // A fetch succeeded in this run, so the two values are the server's (or its defaults).
    virtual bool fetchSucceeded() const = 0;
};

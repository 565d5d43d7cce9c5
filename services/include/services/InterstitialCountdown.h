#pragma once

// What the interstitial gate needs of the player's profile: the countdown between two interstitials.
// The profile implements it; the advertising manager only holds it (the profile lives beside services/,
// so the manager cannot include it).
class InterstitialCountdown {
  public:
    virtual ~InterstitialCountdown() = default;
    // Whole seconds until the next interstitial may show; 0 or less when it may show now.
    virtual float TimeCountDownInterstitial() = 0;
    // Starts the next wait: the remote "admob_interstitial" seconds from now.
    virtual void resetCountDownInterstitialAds() = 0;
};

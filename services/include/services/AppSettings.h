#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {
class Resources;
}

// The game's part of the app's settings ("Settings/App"): the advertising identifiers and the privacy
// policy address. The package identifier and the store prefix in the same file belong to the device
// side (AppServices reads them). Nothing here is secret: the identifiers are placeholders.
struct AppSettings {
    std::string appId;  // the advertising application identifier, used whole
    // Three short words that begin every advertising unit identifier.
    std::string const1;
    std::string const2;
    std::string const3;
    // Unit tails: the publisher number, "/" and the unit number.
    std::string adUnitIDInterstitial;
    std::string adUnitIDRewardedVideo;
    std::string privacyUrl;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AppSettings, appId, const1, const2, const3,
                                                adUnitIDInterstitial, adUnitIDRewardedVideo, privacyUrl)

    // const1 + "-" + const2 + "-" + const3 + "-" + tail.
    std::string unitId(std::string_view tail) const;

    // The settings resource; empty fields (logged) when it is missing or malformed.
    static AppSettings load(platform::Resources& resources, std::string_view path = "Settings/App");
};

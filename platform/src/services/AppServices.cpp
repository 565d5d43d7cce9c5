/*
 * Connects the game to the device around it: app identity, language, network state, links and
 * quitting. For language and reachability an explicit setting wins, then a non-desktop setup gets
 * a fixed answer, and only a desktop asks the real system. Links pass a check of length, scheme,
 * host and characters before a launcher process receives them, and accepted ones are recorded in
 * mOpenedLinks.
 */
#include "platform/services/AppServices.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/services/DeviceLanguage.h"

namespace platform {

namespace {
// The part of the app's settings that belongs to the device side; the game's managers read the rest.
struct AppIdentity {
    std::string packageIdentifier;
    std::string storeLinkPrefix;
    // Keys missing from the text keep their empty defaults, which readAppSettings takes as not
    // given.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AppIdentity, packageIdentifier, storeLinkPrefix)
};

constexpr size_t kLongestLink = 2048;

// The size test must come first, since std::equal reads as many characters of text as prefix has.
// The casts keep bytes above 127 from reaching tolower as negative values, which is undefined.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The characters an address may hold unescaped; everything else must be percent-encoded.
bool isAddressCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    return allowed.find(static_cast<char>(c)) != std::string_view::npos;
}
}  // namespace

// Empty values leave the current settings untouched, so a partial record overrides only what it
// names. A missing or unreadable record returns false and changes nothing.
bool AppServicesSettings::readAppSettings(Resources& resources, std::string_view path) {
    std::optional<std::string> text;
    if (resources.exists(path, Resources::textExtensions())) text = resources.loadText(path);
    if (!text) {
        log::error(log::message("AppServicesSettings", "ReadAppSettings",
                                "the app's settings \"" + std::string(path) + "\" are missing"));
        return false;
    }
    AppIdentity identity;
    if (!readRecord(*text, identity, path)) return false;
    if (!identity.packageIdentifier.empty()) packageIdentifier = std::move(identity.packageIdentifier);
    if (!identity.storeLinkPrefix.empty()) storeLinkPrefix = std::move(identity.storeLinkPrefix);
    return true;
}

AppServices::AppServices(World& world, AppServicesSettings settings)
    : mWorld(world), mSettings(std::move(settings)) {}

int AppServices::systemLanguage() const {
    if (mSettings.language) return *mSettings.language;
    if (!mSettings.desktop) return kUnknownLanguage;
    return languageFromLocale(localeFromEnvironment());
}

NetworkReachability AppServices::reachability() const {
    if (mSettings.reachability) return *mSettings.reachability;
    if (!mSettings.desktop) return NetworkReachability::NotReachable;
    return probeReachability();
}

bool AppServices::isAcceptableLink(std::string_view url) {
    if (url.size() > kLongestLink) return false;
    size_t afterScheme = 0;
    if (startsWithIgnoringCase(url, "https://"))
        afterScheme = 8;
    else if (startsWithIgnoringCase(url, "http://"))
        afterScheme = 7;
    else
        return false;
    if (afterScheme >= url.size() || std::string_view("/?#").find(url[afterScheme]) != std::string_view::npos)
        return false;  // no host
    return std::all_of(url.begin(), url.end(),
                       [](char c) { return isAddressCharacter(static_cast<unsigned char>(c)); });
}

bool AppServices::openLink(std::string_view url) {
    if (!isAcceptableLink(url)) {
        // At most 200 bytes go to the log, as a refused link can be of any length.
        std::string shown(url.substr(0, 200));
        for (char& c : shown)  // the log shows the link, not what its control characters would do
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        log::warning(log::message("AppServices", "OpenLink", "refused to open \"" + shown + "\""));
        return false;
    }
    // Off the desktop nothing is launched, yet the link is still recorded and counts as opened. A
    // failed launch is not recorded. The link travels as its own list entry, apart from the
    // opener's name.
    if (mSettings.desktop && !mLauncher.launch({mSettings.linkOpener, std::string(url)})) return false;
    mOpenedLinks.push(std::string(url));
    return true;
}

size_t AppServices::runningLinkOpeners() {
    // Finished openers are collected first, so the count does not include those already found to
    // have ended.
    mLauncher.collectFinished();
    return mLauncher.runningCount();
}

void AppServices::quit() {
    mWorld.requestQuit();
}

}  // namespace platform

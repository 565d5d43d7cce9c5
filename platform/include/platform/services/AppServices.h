#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/World.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/services/Reachability.h"
#include "platform/services/RecentRecords.h"

namespace platform {

struct AppServicesSettings {
    // Desktop: links are opened for real, the language comes from the locale and the reachability from
    // the routing table. Headless: links are only recorded, the language is unknown and there is no
    // network, unless set below or later.
    bool desktop = false;
    // Who the app is, from the app's settings ("Settings/App"): the store page is the prefix followed by
    // the package identifier.
    std::string packageIdentifier{};
    std::string storeLinkPrefix{};
    std::string linkOpener = "xdg-open";  // the desktop's program that opens a link in the browser
    std::optional<int> language{};
    std::optional<NetworkReachability> reachability{};

    // Takes the package identifier and the store prefix from the app's settings resource; what it lacks
    // stays as it was. False (logged) when the resource is missing or malformed.
    bool readAppSettings(Resources& resources, std::string_view path = "Settings/App");
};

// What the app asks of the device: its language, its network, opening links, quitting, and who the app
// is. Reach it with world.system<AppServices>().
class AppServices : public WorldSystem {
  public:
    static constexpr size_t kKeptLinks = 64;

    AppServices(World& world, AppServicesSettings settings = {});

    // The device language, numbered as in DeviceLanguage.h; 42 when unknown.
    int systemLanguage() const;
    void setSystemLanguage(int language) { mSettings.language = language; }

    NetworkReachability reachability() const;
    void setReachability(NetworkReachability reachability) { mSettings.reachability = reachability; }

    // Opens an http or https address in the browser. Anything else (another scheme, spaces, quotes,
    // control characters) is refused with a warning and false. Links opened are recorded: the last
    // kKeptLinks at least, oldest first, and the count of all.
    bool openLink(std::string_view url);
    const std::vector<std::string>& openedLinks() const { return mOpenedLinks.records(); }
    std::uint64_t openedLinkCount() const { return mOpenedLinks.total(); }
    static bool isAcceptableLink(std::string_view url);
    // Link openers started on the desktop that have not finished yet.
    size_t runningLinkOpeners();

    // Asks the app to end after this frame (the world's quit request).
    void quit();

    const std::string& packageIdentifier() const { return mSettings.packageIdentifier; }
    void setPackageIdentifier(std::string identifier) { mSettings.packageIdentifier = std::move(identifier); }
    std::string storePageLink() const { return mSettings.storeLinkPrefix + mSettings.packageIdentifier; }

    // The game never runs inside an authoring editor.
    bool isEditor() const { return false; }

    const AppServicesSettings& settings() const { return mSettings; }

    void endFrame(World&) override { mLauncher.collectFinished(); }

  private:
    World& mWorld;
    AppServicesSettings mSettings;
    RecentRecords<std::string> mOpenedLinks{kKeptLinks};
    ProcessLauncher mLauncher;
};

}  // namespace platform

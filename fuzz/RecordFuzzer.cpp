// Any bytes as each JSON record file the game reads: the level table, the app's settings (both the
// game's half and the device's half) and the advertising settings. Each must log and keep its defaults
// or take the values; nothing may crash or convert a number into a member that cannot hold it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/services/AdTypes.h"
#include "platform/services/AppServices.h"
#include "profile/JSObjLevelConfig.h"
#include "services/AppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::LogCapture quiet;

    JSObjLevelConfig levels = JSObjLevelConfig::builtIn();
    JSObjLevelConfig::read(text, levels);

    platform::Resources resources;
    resources.setOverride("Settings/App", text);
    resources.setOverride("Settings/Ads", text);
    AppSettings settings = AppSettings::load(resources);
    settings.unitId(settings.adUnitIDInterstitial);
    platform::AdSettings::load(resources);
    platform::AppServicesSettings app;
    app.readAppSettings(resources);
    return 0;
}

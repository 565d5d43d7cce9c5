/*
 * Fills a settings record from a text resource and joins three of its strings with a caller's tail
 * into one dash-separated id.
 */
#include "services/AppSettings.h"

#include "platform/Log.h"
#include "platform/Resources.h"

std::string AppSettings::unitId(std::string_view tail) const {
    return const1 + "-" + const2 + "-" + const3 + "-" + std::string(tail);
}

AppSettings AppSettings::load(platform::Resources& resources, std::string_view path) {
    AppSettings settings;
    std::optional<std::string> text;
    // A missing resource and a failed load both leave text empty, and the caller then gets default
    // settings.
    if (resources.exists(path, platform::Resources::textExtensions())) text = resources.loadText(path);
    if (!text) {
        platform::log::error(platform::log::message(
            "AppSettings", "Load", "the app's settings \"" + std::string(path) + "\" are missing"));
        return settings;
    }
    platform::readRecord(*text, settings, path);
    return settings;
}

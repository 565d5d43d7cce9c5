/*
 * Sets up one run of the app for the localization tests: a world on a given folder, preferences
 * kept in a file there, a device language and a table as CSV text. Building a second session on
 * the same folder acts as a restart, because it reads what the first one saved.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/services/TempDir.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/services/AppServices.h"
#include "platform/services/Services.h"
#include "support/MyLocalizationManager.h"

// A run of the app with its preference store in `folder`, the device set to a language, and the
// localization table given as text.
struct LocalizationSession {
    LocalizationSession(const std::filesystem::path& folder, int deviceLanguage, const std::string& table)
        : world(platform::WorldConfig{folder}) {
        world.setPreferences(
            std::make_unique<platform::Preferences>(folder / platform::Preferences::kFileName));
        services.app->setSystemLanguage(deviceLanguage);
        // An empty table means no override, which leaves the resource to the test.
        if (!table.empty()) world.resources().setOverride("Configs/localization", table);
    }
    MyLocalizationManager& manager() { return *MyLocalizationManager::Instance(); }
    platform::Preferences& store() { return *world.preferences(); }

    // Must be declared before services, which is built from it. Both exist when the constructor
    // body runs, so the body can use services.app.
    platform::World world;
    platform::InstalledServices services = platform::installServices(world);
};

// Cells with commas or leading spaces are quoted. The doubled backslash puts a backslash and an n
// in the cell, not a line break.
inline constexpr const char* kEnglishFrench =
    "KEY,English,French\n"
    "_TEXT_DAY,day,jour\n"
    "_TEXT_DAYS,days,jours\n"
    "_TEXT_HOUR,hour,heure\n"
    "_TEXT_HOURS,hours,heures\n"
    "_TEXT_MINUTE,minute,minute\n"
    "_TEXT_MINUTES,minutes,minutes\n"
    "_TEXT_SECOND,second,seconde\n"
    "_TEXT_SECONDS,seconds,secondes\n"
    "_TEXT_SHORT_HOUR,h,h\n"
    "_TEXT_SHORT_HOURS,h,h\n"
    "_TEXT_SHORT_MINUTE,m,min\n"
    "_TEXT_SHORT_MINUTES,m,min\n"
    "_TEXT_THOUSAND,\" thousand\",\" mille\"\n"
    "_TEXT_MILLION,\" million\",\" million\"\n"
    "_TEXT_BILLION,\" billion\",\" milliard\"\n"
    "_TEXT_TRILLION,\" trillion\",\" billion\"\n"
    "_TEXT_SHORT_THOUSAND,K,k\n"
    "_TEXT_SHORT_MILLION,M,M\n"
    "_TEXT_GREETING,\"Hello, player\",\"Bonjour, joueur\"\n"
    "_TEXT_LINES,one\\ntwo,un\\ndeux\n";

// Language numbers as the device reports them, as the store keeps them and as ELanguage casts to
// them.
constexpr int kEnglish = 10;
constexpr int kFrench = 14;
constexpr int kVietnamese = 39;

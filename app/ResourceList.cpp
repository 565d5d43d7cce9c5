/*
 * Lists the resources the game looks up by path and checks which of them are there. Part of the
 * list comes from fixed tables and numbered ranges, the rest from two UI configurations that are
 * parsed again on each call, so nothing is cached between calls. The missing-file report walks the
 * full list and groups it by folder to keep the log short, while the list of essential templates
 * is built separately from the stage configuration alone.
 */
#include "ResourceList.h"

#include <map>

#include "BaseGameRule.h"
#include "ButtonLevel.h"
#include "MyTrellisConfig.h"
#include "MyTrellisManager.h"
#include "PanelGoldBonus.h"
#include "PanelOption.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/services/AudioSystem.h"
#include "profile/PlayerInfo.h"
#include "profile/SpriteManager.h"
#include "support/MyForbbidenTextManager.h"

namespace {

constexpr int kAvatarCount = 10;

// The sounds the code plays by path (the buttons' click sounds are the templates' data).
const char* const kSounds[] = {"Sounds/sfx_click",          "Sounds/sfx_deal",
                               "Sounds/sfx_flip",           "Sounds/sfx_lose",
                               "Sounds/sfx_touch_card",     "Sounds/sfx_level_up",
                               PanelGoldBonus::kSoundStart, PanelGoldBonus::kSoundCredit};
const char* const kSettings[] = {"Json/LevelConfig",     "Settings/App",
                                 "Settings/Ads",         "Settings/RemoteConfig",
                                 "Configs/localization", MyForbbidenTextManager::kPath};
const char* const kMaterials[] = {"Materials/MyAlphaMask", "Materials/MyDarkening", "Materials/MyGrayscale",
                                  "Materials/MyBlur"};
const char* const kSpecials[] = {MyTrellisPopupOverlay::PREFAB_NAME, MyTrellisSceneFading::PREFAB_NAME,
                                 MyTrellisLoadingIndicator::PREFAB_NAME, MyTrellisToast::PREFAB_NAME,
                                 MyTrellisRunningText::PREFAB_NAME};

// The file name comes from the Config type itself, through its kResourceName. An absent file, a
// failed load and text that does not parse all give false, and the parser's reason is dropped, so
// a caller cannot tell them apart. Callers use `config` only after true.
template <class Config>
bool readConfig(platform::Resources& resources, Config& config) {
    const std::string path = MyTrellisManager::SETTING_DIRECTORY + Config::kResourceName;
    if (!resources.exists(path, platform::Resources::textExtensions())) return false;
    std::optional<std::string> text = resources.loadText(path);
    std::string reason;
    return text && ReadTrellisConfig(*text, config, reason);
}

// Gives the part before the last slash, so "Sounds/sfx_click" yields "Sounds". A path with no
// slash yields an empty string, which then serves as a folder key like the others.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// The order of the entries matters, because the missing-file report keeps it. Entries are not made
// unique: a HUD shared by two stages is listed twice, and is counted and reported twice if it is
// missing.
std::vector<NamedResource> namedResources(platform::Resources& resources) {
    const std::vector<std::string>& text = platform::Resources::textExtensions();
    const std::vector<std::string>& image = platform::Resources::imageExtensions();
    const std::vector<std::string>& sound = platform::AudioSystem::soundExtensions();
    std::vector<NamedResource> named;
    // Both configurations are listed before either is read, so a missing one is itself reported
    // even though the templates it would have named then drop out of the list.
    named.push_back({MyTrellisManager::SETTING_DIRECTORY + MyTrellisConfigStageScenes::kResourceName, text});
    named.push_back({MyTrellisManager::SETTING_DIRECTORY + MyTrellisConfigPopups::kResourceName, text});
    for (const char* path : kSettings)
        named.push_back({path, text});
    named.push_back({BaseGameRule::kCardPath, text});
    for (const char* name : kSpecials)
        named.push_back({MyTrellisManager::SPECIAL_DIRECTORY + name, text});
    MyTrellisConfigStageScenes stages;
    if (readConfig(resources, stages))
        for (const MyTrellisConfigStageScene& stage : stages.ListStageScene) {
            named.push_back({"Levels/" + stage.SceneName, text});
            // A stage may have no HUD; without this test the bare HUD directory would be listed as
            // a file.
            if (!stage.HUDPrefabName.empty())
                named.push_back({MyTrellisManager::HUD_DIRECTORY + stage.HUDPrefabName, text});
            // Only scenes with an empty AssetBundleURL are expected among these resources; the
            // popups below follow the same rule.
            for (const MyTrellisConfigScene& scene : stage.ListScene)
                if (scene.AssetBundleURL.empty())
                    named.push_back({MyTrellisManager::SCENE_DIRECTORY + scene.PrefabName, text});
        }
    MyTrellisConfigPopups popups;
    if (readConfig(resources, popups))
        for (const MyTrellisConfigPopup& popup : popups.ListPopup)
            if (popup.AssetBundleURL.empty())
                named.push_back({MyTrellisManager::POPUP_DIRECTORY + popup.PrefabName, text});
    for (const char* path : kMaterials)
        named.push_back({path, text});
    for (int item = 1; item <= SpriteManager::kItemCount; ++item) {
        named.push_back({SpriteManager::backgroundPath(item), image});
        named.push_back({SpriteManager::cardBackPath(item), image});
    }
    // Each set adds four suits times kRankCount pictures. The cast needs the CardName values to
    // run from 1 to kRankCount without gaps.
    for (int set = 1; set <= SpriteManager::kItemCount; ++set)
        for (CardType suit : {CardType::HEARTS, CardType::DIAMONDS, CardType::CLUBS, CardType::SPADE})
            for (int rank = 1; rank <= SpriteManager::kRankCount; ++rank)
                named.push_back({SpriteManager::cardFacePath(set, static_cast<CardName>(rank), suit), image});
    for (int avatar = 1; avatar <= kAvatarCount; ++avatar)
        named.push_back({PanelOption::kAvatarPrefix + std::to_string(avatar), image});
    for (const char* path : kSounds)
        named.push_back({path, sound});
    named.push_back({ButtonLevel::kFont, {".ttf"}});
    return named;
}

// When the stage configuration cannot be read, the result still holds the card's template, so it
// is never empty.
std::vector<std::string> essentialTemplates(platform::Resources& resources) {
    std::vector<std::string> paths;
    MyTrellisConfigStageScenes stages;
    if (readConfig(resources, stages))
        for (const MyTrellisConfigStageScene& stage : stages.ListStageScene)
            for (const MyTrellisConfigScene& scene : stage.ListScene)
                if (scene.AssetBundleURL.empty())
                    paths.push_back(MyTrellisManager::SCENE_DIRECTORY + scene.PrefabName);
    paths.push_back(BaseGameRule::kCardPath);
    return paths;
}

std::vector<std::string> reportMissingResources(platform::Resources& resources) {
    std::vector<std::string> missing;
    // Per folder: the files named in it, and those missing, in the list's order.
    std::map<std::string, std::pair<int, std::vector<std::string>>> folders;
    // The map sorts its keys, so this vector keeps the folders in the order they first appear, and
    // the warnings follow it.
    std::vector<std::string> folderOrder;
    for (const NamedResource& resource : namedResources(resources)) {
        const std::string folder = folderOf(resource.path);
        // try_emplace leaves an existing entry alone and starts a new one with a count of 0 and no
        // missing paths.
        auto [entry, added] = folders.try_emplace(folder);
        if (added) folderOrder.push_back(folder);
        // Found and missing files both count here, so that the total can be compared with the
        // number missing afterwards.
        ++entry->second.first;
        if (!resources.exists(resource.path, resource.extensions)) {
            missing.push_back(resource.path);
            entry->second.second.push_back(resource.path);
        }
    }
    const std::string searched = resources.searchedFolders();
    for (const std::string& folder : folderOrder) {
        const auto& [named, lacking] = folders[folder];
        if (lacking.empty()) continue;
        // With four files named in a folder, four missing give one warning and three missing give
        // three. A folder with a single named file gets the per-file warning, which tells more.
        if (named > 1 && static_cast<int>(lacking.size()) == named) {
            platform::log::warning(platform::log::message("Boot", "checkResources",
                                                          "Could not find any of the " +
                                                              std::to_string(named) + " files named in \"" +
                                                              folder + "\" (looked in " + searched + ")."));
            continue;
        }
        for (const std::string& path : lacking)
            platform::log::warning(
                platform::log::message("Boot", "checkResources",
                                       "Could not find file \"" + path + "\" (looked in " + searched + ")."));
    }
    // Holds every missing path, also those whose folder was logged as a single line.
    return missing;
}

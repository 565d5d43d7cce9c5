#include "MyTrellisClassRegistry.h"

MyTrellisClassRegistry& MyTrellisClassRegistry::instance() {
    static MyTrellisClassRegistry registry;
    return registry;
}

std::unique_ptr<MyTrellisScene> MyTrellisClassRegistry::createScene(std::string_view name, ESceneID id,
                                                                    const std::string& prefabName,
                                                                    bool isInitWhenLoadStageScene,
                                                                    bool isHideHUD, float fadeInDuration,
                                                                    float fadeOutDuration) const {
    auto it = mScenes.find(name);
    if (it == mScenes.end()) return nullptr;
    return it->second(id, prefabName, isInitWhenLoadStageScene, isHideHUD, fadeInDuration, fadeOutDuration);
}

std::unique_ptr<MyTrellisPopup> MyTrellisClassRegistry::createPopup(std::string_view name, EPopupID id,
                                                                    const std::string& prefabName,
                                                                    bool isFloat, bool isRepeatable) const {
    auto it = mPopups.find(name);
    if (it == mPopups.end()) return nullptr;
    return it->second(id, prefabName, isFloat, isRepeatable);
}

std::unique_ptr<MyTrellisHUD> MyTrellisClassRegistry::createHUD(std::string_view name,
                                                                const std::string& prefabName) const {
    auto it = mHUDs.find(name);
    if (it == mHUDs.end()) return nullptr;
    return it->second(prefabName);
}

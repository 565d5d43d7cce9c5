#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "MyTrellisHUD.h"
#include "MyTrellisPopup.h"
#include "MyTrellisScene.h"

// Makes screens, popups and HUDs by the class name the configuration gives (`ScriptName`), with the
// constructor arguments the screen manager takes from the configuration. The app fills it from its one
// class-registration function, beside the component registry.
class MyTrellisClassRegistry {
  public:
    using SceneFactory = std::function<std::unique_ptr<MyTrellisScene>(
        ESceneID, const std::string& prefabName, bool isInitWhenLoadStageScene, bool isHideHUD,
        float fadeInDuration, float fadeOutDuration)>;
    using PopupFactory = std::function<std::unique_ptr<MyTrellisPopup>(
        EPopupID, const std::string& prefabName, bool isFloat, bool isRepeatable)>;
    using HUDFactory = std::function<std::unique_ptr<MyTrellisHUD>(const std::string& prefabName)>;

    static MyTrellisClassRegistry& instance();

    template <class T>
    void addScene(std::string name) {
        mScenes[std::move(name)] = [](ESceneID id, const std::string& prefab, bool isInit, bool isHideHUD,
                                      float fadeIn, float fadeOut) {
            return std::unique_ptr<MyTrellisScene>(new T(id, prefab, isInit, isHideHUD, fadeIn, fadeOut));
        };
    }
    template <class T>
    void addPopup(std::string name) {
        mPopups[std::move(name)] = [](EPopupID id, const std::string& prefab, bool isFloat,
                                      bool isRepeatable) {
            return std::unique_ptr<MyTrellisPopup>(new T(id, prefab, isFloat, isRepeatable));
        };
    }
    template <class T>
    void addHUD(std::string name) {
        mHUDs[std::move(name)] = [](const std::string& prefab) {
            return std::unique_ptr<MyTrellisHUD>(new T(prefab));
        };
    }

    // Nothing for a name that is not registered.
    std::unique_ptr<MyTrellisScene> createScene(std::string_view name, ESceneID id,
                                                const std::string& prefabName, bool isInitWhenLoadStageScene,
                                                bool isHideHUD, float fadeInDuration,
                                                float fadeOutDuration) const;
    std::unique_ptr<MyTrellisPopup> createPopup(std::string_view name, EPopupID id,
                                                const std::string& prefabName, bool isFloat,
                                                bool isRepeatable) const;
    std::unique_ptr<MyTrellisHUD> createHUD(std::string_view name, const std::string& prefabName) const;

    bool containsScene(std::string_view name) const { return mScenes.find(name) != mScenes.end(); }
    bool containsPopup(std::string_view name) const { return mPopups.find(name) != mPopups.end(); }
    bool containsHUD(std::string_view name) const { return mHUDs.find(name) != mHUDs.end(); }

  private:
    std::map<std::string, SceneFactory, std::less<>> mScenes;
    std::map<std::string, PopupFactory, std::less<>> mPopups;
    std::map<std::string, HUDFactory, std::less<>> mHUDs;
};

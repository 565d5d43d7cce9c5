#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MyTrellisHUD.h"
#include "MyTrellisScene.h"
#include "TrellisIDs.h"

// One engine level with the screens it hosts (in configuration order) and at most one HUD; it owns them.
class MyTrellisStageScene {
  public:
    MyTrellisStageScene(EStageSceneID id, std::string name) : mID(id), mName(std::move(name)) {}

    EStageSceneID ID() const { return mID; }
    EStageSceneState State() const { return mState; }
    void State(EStageSceneState state) { mState = state; }
    MyTrellisHUD* HUD() const { return mHUD.get(); }
    const std::vector<std::unique_ptr<MyTrellisScene>>& ListScene() const { return mListScene; }
    const std::string& Name() const { return mName; }

    void SetHUD(std::unique_ptr<MyTrellisHUD> hud) { mHUD = std::move(hud); }
    // Appends the screen; none is ignored.
    void AddScene(std::unique_ptr<MyTrellisScene> scene) {
        if (scene) mListScene.push_back(std::move(scene));
    }
    MyTrellisScene* FindScene(ESceneID id) const {
        for (const auto& scene : mListScene)
            if (scene->ID() == id) return scene.get();
        return nullptr;
    }

  private:
    EStageSceneID mID;
    EStageSceneState mState = EStageSceneState::Idle;
    std::unique_ptr<MyTrellisHUD> mHUD;
    std::vector<std::unique_ptr<MyTrellisScene>> mListScene;
    std::string mName;
};

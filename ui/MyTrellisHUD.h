#pragma once

#include "MyTrellisBase.h"

class MyTrellisScene;

// An overlay shared by the screens of a stage scene. Its object always comes from the resources
// ("Prefabs/Trellis/HUDs/"), under the top canvas's "HUD" container.
class MyTrellisHUD : public MyTrellisBase {
  public:
    explicit MyTrellisHUD(std::string prefabName);

    void OnTrellisInit() override;
    // Told about the screen that has just entered while the HUD is shown.
    virtual void OnTrellisSceneSwitch(MyTrellisScene* scene);
};

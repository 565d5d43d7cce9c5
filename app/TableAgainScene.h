#pragma once

#include "MyTrellisScene.h"

// Stands in the places of the loading screen and the main menu until they exist: the booter's first
// screen leads straight to the card table, and a player who leaves the table is sent back to a fresh one
// (a new match at the profile's variant and stake).
class TableAgainScene : public MyTrellisScene {
  public:
    static constexpr const char* kClassName = "TableAgainScene";

    using MyTrellisScene::MyTrellisScene;

    void OnTrellisEnter() override;
};

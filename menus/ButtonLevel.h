#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"

// One room of the room level panel: the stakes of level `mLevel`, open once the player has reached that
// level. The open look carries the button; the locked look takes no click. The lock follows every
// experience change, also while the menu is hidden, so a level gained in a game opens the next room.
class ButtonLevel : public platform::Component {
  public:
    static constexpr const char* kFont = "Font/ARLRDBD";
    static constexpr const char* kTextNotEnoughGold = "You dont't have enough gold to bet!";

    platform::Ref<platform::GameObject> mGoEnable;   // the open look; its button is the click target
    platform::Ref<platform::GameObject> mGoDisable;  // the locked look
    platform::Ref<platform::Text> mTextMinBet;       // "Min: " and the room's lowest stake
    platform::Ref<platform::Text> mTextMaxBet;       // "Max: " and the room's highest stake
    platform::Ref<platform::Text> mTextLevel;        // the room's level, two digits
    int mLevel = 1;                                  // the level whose stakes the room uses (layout)

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;

  private:
    void ShowLockState();
    void onClickRoom();

    int mPlayerLevel = 0;  // the player's level when last read
};

#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameEnums.h"

// The button of one cosmetic item (a table background, a card back or a card-face set). It has three
// looks: locked (padlock, price and coin; a tap buys when the balance is strictly above the price, else
// the "not enough gold" popup opens), owned (nothing; a tap chooses it) and chosen (the check mark; a tap
// chooses it again). A purchase takes the gold, owns and chooses the item, and drops the padlock. The
// buttons of one kind follow the profile's choices, so exactly one of them shows the check.
class ButtonBackgroundSetting : public platform::Component {
  public:
    platform::Ref<platform::GameObject> mGOCheck;  // the check mark of the chosen item
    platform::Ref<platform::GameObject> mGOLock;   // the padlock of an item not yet owned
    platform::Ref<platform::Text> mTextCost;       // the price
    TypeItem mItemShop = TypeItem::BG;             // the item's kind
    int mIndexItem = 1;                            // the item's number, 1 to 5
    platform::Ref<platform::Image> mImgCoin;       // "imgCoin": the coin beside the price
    int mCost = 0;                                 // the price, from the profile
    platform::Ref<platform::Button> mButton;       // the button on the same object

    // Redraws the button from the profile and sets what a tap does.
    void setDataFromPlayer();

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void onClickChoose();
    void onClickBuy();
    void onUnlockItem(TypeItem type, int index);
    void onChooseItem(TypeItem type, int index);
    // The padlock falls away and the check mark appears.
    platform::Routine lockFallingDown();
    void startLockFallingDown();
    void hidePrice();
    void listen(void (ButtonBackgroundSetting::*click)());

    platform::SubscriptionToken mUnlockToken = 0;
    platform::SubscriptionToken mChooseToken = 0;
};

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CardIdentity.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/motion/TriggerArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "profile/DesktopProfile.h"
#include "profile/PlayerInfo.h"
#include "support/MyPooledObject.h"

// One playing card on the table: its identity, its deadwood value, the markers of the meld the hand
// shows it in, and its presence on screen (face and back pictures, the outline of a card offered to the
// human, the meld-colour overlay, touch handling, the discard-area trigger and tweened moves). The
// round controller deals it; the seats' hand analysis reads its identity and writes its markers; the
// human's seat fills its touch slots and reads IsTriggerRecycle.
class Card : public platform::Component,
             public platform::PointerDownHandler,
             public platform::DragHandler,
             public platform::PointerUpHandler,
             public platform::PointerClickHandler,
             public platform::PointerEnterHandler,
             public platform::PointerExitHandler,
             public platform::CursorShapeSource,
             public platform::TriggerHandler,
             public MyPoolable {
  public:
    // The meld colours, indexed by IsInGroup: a hand shows at most four melds in colour.
    static constexpr std::array<std::string_view, 4> kMeldColors = {"#FBFF3B", "#FFC386", "#7FC129",
                                                                    "#86E0FF"};
    // The cue beside each meld colour, so melds tell apart without colour: a shape in the card's corner.
    static constexpr std::array<std::string_view, 4> kMeldCueSprites = {
        "Sprites/UI/meld_cue_1", "Sprites/UI/meld_cue_2", "Sprites/UI/meld_cue_3", "Sprites/UI/meld_cue_4"};
    // How far a card that can be picked up rises under the mouse, in canvas units.
    static constexpr float kHoverRise = 18;
    // The tag of the discard area a dragged card is dropped on.
    static constexpr const char* kRecycleAreaTag = "dummyCardRecycle";

    // A touch slot: one handler at most, taking the card and the pointer event.
    using TouchSlot = platform::Callback<Card*, platform::PointerEventData&>;

    Card();
    ~Card() override;

    // Identity, set by init. The names are the ones the rest of the game reads.
    CardName _CardName = CardName::NONE;
    CardType _CardType = CardType::NONE;
    int _CardValue = 0;      // deadwood value: ace 1, two to nine their number, ten and faces 10
    int NumberCardName = 0;  // the rank as a number
    int NumberCardType = 0;  // the suit as a number
    // Meld markers: the colour index (0 ... 3) of the meld the card is shown in, -1 for none, and the
    // kind of that meld: 0 none, 1 set, 2 run.
    int IsInGroup = -1;
    int CardGroup = 0;
    bool IsShowCard = false;          // the face is shown (false: the back)
    bool IsHightLightPlayer = false;  // the outline is shown: the card is offered to the human
    bool IsTriggerRecycle = false;    // the trigger area overlaps the discard area
    bool mCanDrag = false;            // the card may be picked up and dragged
    bool mIsPointDownCard = false;    // a drag of this card is in progress
    bool mIsRoundOver = false;        // shown at the round's end: no longer picked up, whatever mCanDrag says

    // Filled and emptied by the human's seat and the round controller; the card owns none of them.
    TouchSlot OnEventPointDown;
    TouchSlot OnEventDrag;
    TouchSlot OnEventPointUp;

    // Gives the card its identity and its pictures; the markers start cleared, the back shows.
    void init(CardName cardName, CardType cardType);
    // Takes the face of the first chosen face set and the back of the first chosen back style from the
    // profile, their pictures from the SpriteManager; with none chosen the picture stays as it is.
    void initImage();
    // Shows the face (true) or the back (false, which also hides the meld colour).
    void showCardName(bool isShow);
    // The reset between rounds: not draggable, touch slots empty, markers cleared, meld colour hidden.
    void refresh();

    // Shows the meld colour of IsInGroup (true) or hides it (false). An index without a colour logs
    // " Wrong value IsInGroup" and leaves the overlay as it was.
    void setHightlight(bool isHightLight);
    // Tints the overlay with `color`; white hides it. Without an overlay nothing happens.
    void changeColor(platform::Color color);
    // Shows or hides the outline of a card offered to the human.
    void hightlightForPlayer(bool isHightLight);
    void setCanDrag(bool canDrag);
    void setRoundOver(bool isOver);
    // Face up, draggable and in play: what the mouse shows as liftable.
    bool canPickUp() const { return mCanDrag && IsShowCard && !mIsRoundOver; }
    bool isRaised() const { return mRaised; }
    // The meld cue shown on the card (its number in kMeldCueSprites), or nothing.
    std::optional<int> shownMeldCue() const;

    // Stops every running move, turn and scale where it is, without completing it.
    void forceStopMove();
    // Tweened local move, local turn (the short way round) and scale to `end` over `time` seconds.
    void moveLocalTo(platform::Vec3 end, float time);
    void rotateLocalTo(platform::Vec3 end, float time);
    void scaleTo(platform::Vec3 end, float time);

    // The card's rectangle; the human's seat tests pointer positions against it.
    platform::GameObject* RectTrans() const;
    // The colour the meld overlay shows, or nothing while it is hidden (or missing).
    std::optional<platform::Color> shownColor() const;
    const std::vector<platform::Color>& meldColors() const { return mListColor; }
    // The picture the card shows now, and the face and back it would show.
    const std::string& shownSpritePath() const;
    const std::shared_ptr<const platform::Sprite>& mainSprite() const { return mMainSprite; }
    const std::shared_ptr<const platform::Sprite>& backSprite() const { return mBackSprite; }

    // Natural order: suit first (hearts, diamonds, clubs, spades), then ace to king within a suit.
    int CompareTo(const Card& other) const {
        return (NumberCardType - other.NumberCardType) * 13 + (NumberCardName - other.NumberCardName);
    }

    // "5H", for logs, tests and the analysis command.
    std::string code() const { return cardCodeText(_CardName, _CardType); }

    // Touch, from the input system: press, drag step and release on the card's own rectangle.
    void onPointerDown(platform::PointerEventData& event) override;
    void onDrag(platform::PointerEventData& event) override;
    void onPointerUp(platform::PointerEventData& event) override;
    // A tap on a card whose press no one listens for (a card of the stock, a face-down card) is a tap on
    // the table below it: it goes on to the nearest tap handler above the card.
    void onPointerClick(platform::PointerEventData& event) override;
    // The mouse over a card that can be picked up raises it a little and shows a hand.
    void onPointerEnter(platform::PointerEventData& event) override;
    void onPointerExit(platform::PointerEventData& event) override;
    platform::CursorKind cursorShape() const override;
    // Overlaps of the card's trigger area.
    void onTriggerEnter(platform::GameObject* other) override;
    void onTriggerExit(platform::GameObject* other) override;
    // A returned card handed out again: everything set since its first use is cleared.
    void OnPoolReuse() override;

  protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    // The child images, looked up once they exist; a missing one leaves its field empty.
    void findParts();
    void moveToPointer(const platform::PointerEventData& event);
    void subscribeToStyles();
    void unsubscribeFromStyles();
    // Raises or lowers the card's pictures; the card's own rectangle stays, so the pointer never slips
    // off a card that rose from under it.
    void raise(bool isRaised);
    void showMeldCue(int colourIndex);  // -1 hides it

    platform::Ref<platform::Image> mUiImage;         // "imgMain": the face or the back
    platform::Ref<platform::Image> mUIImageOutline;  // "imgOutline"
    platform::Ref<platform::Image> mHightLight;      // "img_hightlight": the meld-colour overlay
    platform::Ref<platform::Image> mMeldCue;         // "imgMeldCue": the shape beside the colour
    platform::Ref<platform::GameObject> mRectTransform;
    std::shared_ptr<const platform::Sprite> mMainSprite;
    std::shared_ptr<const platform::Sprite> mBackSprite;
    std::vector<platform::Color> mListColor;
    // The card re-reads its pictures after every item choice, for as long as it lives.
    platform::Ref<PlayerInfo> mProfile;
    platform::SubscriptionToken mChooseItemToken = 0;
    platform::Ref<DesktopProfile> mDesktop;
    platform::SubscriptionToken mMeldCuesToken = 0;
    int mMeldCueShown = -1;
    bool mRaised = false;
};

/*
 * Turns key events into the table's own requests and keeps a highlight ring on one card of the
 * hand. update passes each key press to onKey, which moves the ring, taps a pile, presses a button
 * or calls the player, and then follow matches the ring to the hand as it now stands. mFocused and
 * mIndex remember the choice, while mRinged is what placeRing actually draws over, so the ring can
 * hide without losing the choice.
 */
#include "TableKeys.h"

#include <algorithm>

#include "BaseGameRule.h"
#include "Card.h"
#include "GameScene.h"
#include "MyTrellisManager.h"
#include "Player.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputSystem.h"
#include "support/MyResourceManager.h"

using platform::Key;

namespace {
// Lays the ring over its card once the frame's tweens have moved the card.
class RingFollower : public platform::Component {
  public:
    platform::Ref<platform::GameObject> mTarget;

  protected:
    void lateUpdate(float) override {
        platform::GameObject* target = mTarget.get();
        // With no target the ring stays where it is; placeRing clears the target when it hides the
        // ring.
        if (!target) return;
        gameObject()->setPosition(target->position());
        gameObject()->setWorldEulerAngles(target->worldEulerAngles());
    }
};
}  // namespace

// Null when the seat is empty or holds another kind of player, so callers test the result.
Player* TableKeys::seat() const {
    return dynamic_cast<Player*>(mScene.mPlayer.get());
}

void TableKeys::follow() {
    followHand();
    placeRing();
}

void TableKeys::update(platform::InputSystem& input) {
    // Keys while a finger holds a card would tear the drag apart; text fields keep their typing.
    if (input.isPointerDown() || input.isTyping()) return;
    for (const platform::KeyEvent& key : input.keyEvents())
        if (key.down && !key.takenByText) onKey(input, key);
    // Runs after the keys, so a card moved or discarded by them is already reflected in the ring.
    follow();
}

void TableKeys::onKey(platform::InputSystem& input, const platform::KeyEvent& key) {
    if (key.modifiers.ctrl || key.modifiers.alt) return;
    const bool shift = key.modifiers.shift;
    switch (key.key) {
        case Key::Left:
        case Key::Right: {
            // Drops the Tab focus, so that a following Enter discards the ringed card instead of
            // leaving the key to a button.
            if (MyTrellisManager* manager = MyTrellisManager::FindInstance())
                manager->KeyNavigator().ClearFocus();
            // Arrows are handled before the repeat check below, so holding one keeps moving the
            // ring or the card.
            const int step = key.key == Key::Left ? -1 : 1;
            if (shift)
                moveCard(step);
            else
                moveFocus(step);
            return;
        }
        default:
            break;
    }
    // The rest act once per press; a held key does not repeat a draw or a discard.
    if (key.repeat || shift) return;
    Player* human = seat();
    switch (key.key) {
        case Key::Space:
            tapPile(mScene.mPosCardOnBoard.get());
            break;
        case Key::D:
            tapPile(mScene.mPosCardRecycle.get());
            break;
        case Key::Enter: {
            // Enter on a button focused by Tab presses that button instead.
            MyTrellisManager* manager = MyTrellisManager::FindInstance();
            // Leaves the key alone here; discarding as well would make one press do two things.
            if (manager && manager->KeyNavigator().HasFocus()) break;
            if (Card* card = mFocused.get(); card && human) human->discardByKey(card);
            break;
        }
        case Key::P:
            // A missing button is passed on as null, which pressButton ignores.
            pressButton(input, mScene.mBtnPass ? mScene.mBtnPass->gameObject() : nullptr);
            break;
        case Key::K:
            pressButton(input, mScene.mBtnKnock ? mScene.mBtnKnock->gameObject() : nullptr);
            break;
        case Key::G:
            pressButton(input, mScene.mBtnGin ? mScene.mBtnGin->gameObject() : nullptr);
            break;
        case Key::B:
            pressButton(input, mScene.mBtnBigGin ? mScene.mBtnBigGin->gameObject() : nullptr);
            break;
        case Key::O:
            pressButton(input, human && human->mBtnSort ? human->mBtnSort->gameObject() : nullptr);
            break;
        case Key::H:
            // The best arrangement answers H whether or not its button is shown.
            if (human) human->arrangeBest();
            break;
        default:
            break;
    }
}

void TableKeys::moveFocus(int step) {
    Player* human = seat();
    if (!human || human->IsEndGame()) return;
    const int n = static_cast<int>(human->ListCard().size());
    if (n == 0) return;
    if (!mHasFocus) {
        // The first arrow shows the ring at the end it points from.
        mHasFocus = true;
        mIndex = step > 0 ? 0 : n - 1;
    } else {
        // Stops at the ends without wrapping: in a hand of 10, Right at index 9 stays at 9.
        mIndex = std::clamp(mIndex + step, 0, n - 1);
    }
    mFocused = human->ListCard()[static_cast<size_t>(mIndex)];
    showRing(mFocused.get());
}

void TableKeys::moveCard(int step) {
    Player* human = seat();
    Card* card = mFocused.get();
    if (!human || !card || !mHasFocus) return;
    // Looked up afresh, because the hand may have changed since mIndex was stored; a card no
    // longer in it is not moved.
    const int at = cardlist::indexOf(human->ListCard(), card);
    if (at < 0) return;
    // The target is not clamped here: Left on the first card asks for -1, and Right on the last
    // asks for the hand's size. mIndex is left alone, as followHand finds the card's new place.
    human->moveByKey(card, at + step);
}

void TableKeys::tapPile(platform::GameObject* pile) {
    BaseGameRule* rule = mScene.mGameRule.get();
    if (!rule || !pile || !pile->hasRect()) return;
    // The table's own tap at the pile's centre: the controller hands it to both seats.
    platform::PointerEventData event;
    const platform::Vec2 centre = pile->rect().center();
    // The centre is in the pile's local space, so its world matrix converts it. Press and current
    // position are the same point, as in a tap without a drag.
    event.position = event.pressPosition = pile->worldMatrix().apply({centre.x, centre.y, 0}).xy();
    rule->onPointerClick(event);
}

void TableKeys::pressButton(platform::InputSystem& input, platform::GameObject* button) {
    // A button not shown (or covered) is a button a finger cannot press.
    if (!button || !MyTrellisKeyNavigator::CanPress(input, *button)) return;
    input.pressByKey(*button);
}

void TableKeys::followHand() {
    Player* human = seat();
    // Only the ring is hidden here. The focus flag and index stay, so the ring returns by itself
    // once there is a hand again.
    if (!mHasFocus || !human || human->IsEndGame() || human->ListCard().empty()) {
        showRing(nullptr);
        return;
    }
    const CardList& hand = human->ListCard();
    const int at = cardlist::indexOf(hand, mFocused.get());
    if (at >= 0) {
        // Sorting or moving keeps the same card ringed, and only its index changes.
        mIndex = at;
    } else {
        // The card that slid into the gap takes over. If index 10 of 11 cards leaves, 10 is
        // clamped to 9, the new last card; if index 3 leaves, the index stays 3.
        mIndex = std::clamp(mIndex, 0, static_cast<int>(hand.size()) - 1);
        mFocused = hand[static_cast<size_t>(mIndex)];
    }
    showRing(mFocused.get());
}

void TableKeys::showRing(Card* card) {
    mRinged = card;
    placeRing();
}

platform::GameObject* TableKeys::Ring() const {
    platform::GameObject* ring = mRing.get();
    // Null both before the ring is first created and while it is hidden.
    return ring && ring->activeSelf() ? ring : nullptr;
}

void TableKeys::placeRing() {
    Card* card = mRinged.get();
    platform::GameObject* seatObject = mScene.mPlayer ? mScene.mPlayer->gameObject() : nullptr;
    if (!card || !seatObject) {
        if (platform::GameObject* ring = mRing.get()) {
            ring->setActive(false);
            // Without this the follower would still hold the old card as its target.
            if (auto* follower = ring->getComponent<RingFollower>()) follower->mTarget.reset();
        }
        return;
    }
    // Created when first needed and then reused. It is a child of the seat, so it can be ordered
    // among the cards there.
    if (!mRing) {
        platform::GameObject* ring = seatObject->world().createObject(kRingName, seatObject);
        platform::RectLayout layout;
        layout.sizeDelta = {170, 230};
        ring->setRectLayout(layout);
        auto* image = ring->addComponent<platform::Image>();
        image->setSprite(MyResourceManager::LoadSprite(kRingSprite, true));
        // The ring covers the card, so it must let taps and drags through to it.
        image->raycastTarget = false;
        ring->addComponent<RingFollower>();
        mRing = ring;
    }
    platform::GameObject* ring = mRing.get();
    platform::GameObject* over = card->gameObject();
    ring->setActive(true);
    if (auto* follower = ring->getComponent<RingFollower>()) follower->mTarget = over;
    // Placed at once too, so that it does not show at its old spot before the follower's next
    // lateUpdate.
    ring->setPosition(over->position());
    ring->setWorldEulerAngles(over->worldEulerAngles());
    // Right above the hand's top card, under the seat's bubble and buttons.
    int topCard = -1;
    for (const Card* each : mScene.mPlayer->ListCard())
        if (each->gameObject()->parent() == seatObject)
            topCard = std::max(topCard, each->gameObject()->siblingIndex());
    const int at = ring->siblingIndex();
    // With the ring at 3 and the top card at 10, taking the ring out drops that card to 9, so
    // index 10 is right above it. With the ring at 14 nothing below shifts, so it goes to 11. At
    // 11 it is already in place.
    if (topCard >= 0 && at < topCard)
        ring->setSiblingIndex(topCard);  // the cards above it move down one as it leaves its place
    else if (topCard >= 0 && at > topCard + 1)
        ring->setSiblingIndex(topCard + 1);
}

// Unlike hiding the ring, this forgets the choice, so the next arrow starts from an end of the
// hand again. The ring object itself is kept for reuse.
void TableKeys::clearFocus() {
    showRing(nullptr);
    mHasFocus = false;
    mFocused.reset();
    mIndex = 0;
}

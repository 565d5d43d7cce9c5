#pragma once

#include "platform/Object.h"
#include "platform/ui/Key.h"

namespace platform {
class GameObject;
class InputSystem;
}  // namespace platform
class Card;
class GameScene;
class Player;

// The table's keys for the human's seat. There is no focus until the first arrow key; then Left and
// Right move a ring over the hand's cards and Shift+Left/Right moves the ringed card one place. Space
// draws from the stock and D takes the discard (the taps on those piles), Enter discards the ringed card
// (its drop on the discard pile), P, K, G and B press Pass, Knock, Gin and Big Gin while shown and O
// presses Sort. Each key makes exactly the request of the tap or drag it stands for, so a key out of its
// phase is refused the same way. The screen hands it the keys only while no popup is open.
//
// The ring is one picture laid over the ringed card each frame, right above the hand's cards, so the
// neighbour lying over the card's right edge does not hide it.
class TableKeys {
  public:
    static constexpr const char* kRingName = "imgKeyFocus";
    static constexpr const char* kRingSprite = "Sprites/UI/card_focus";

    explicit TableKeys(GameScene& scene) : mScene(scene) {}

    // Every frame: the ring follows its card.
    void follow();
    // This frame's keys (only while no popup covers the table).
    void update(platform::InputSystem& input);
    // The ringed card, or none.
    Card* Focused() const { return mFocused.get(); }
    // The ring, while it shows.
    platform::GameObject* Ring() const;
    // The ring goes (a new entry, or the round's end leaves no hand to focus).
    void clearFocus();

  private:
    Player* seat() const;
    void onKey(platform::InputSystem& input, const platform::KeyEvent& key);
    void moveFocus(int step);
    void moveCard(int step);
    void tapPile(platform::GameObject* pile);
    void pressButton(platform::InputSystem& input, platform::GameObject* button);
    // Keeps the ring on a card of the hand: a card that left is replaced by the one now in its place.
    void followHand();
    void showRing(Card* card);
    void placeRing();

    GameScene& mScene;
    bool mHasFocus = false;  // an arrow key was pressed: the ring shows while there is a hand
    int mIndex = 0;          // the ringed card's place, kept for when that card leaves the hand
    platform::Ref<Card> mFocused;
    platform::Ref<Card> mRinged;  // the card the ring lies over
    platform::Ref<platform::GameObject> mRing;
};

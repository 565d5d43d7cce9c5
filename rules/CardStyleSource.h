#pragma once

#include <string>

#include "CardIdentity.h"
#include "platform/Event.h"
#include "platform/Object.h"

// Which card face set and which card back the player has chosen among the cosmetic items, and the news
// that a choice changed. The player profile is the real source once it is installed; until then every
// card shows the free styles, face set 1 and back 1.
class CardStyleSource : public platform::Object {
  public:
    static constexpr int kStyleCount = 5;

    // The chosen face set and back, 1 ... 5; 0 when none is chosen (the card keeps the picture it has).
    virtual int ChosenCardFace() const = 0;
    virtual int ChosenCardBack() const = 0;
    // Told after any item choice; every card then re-reads its pictures.
    platform::Event<> OnChangeCardStyle;

    // The installed source while it lives, else the free styles.
    static CardStyleSource& Instance();
    // nullptr goes back to the free styles. The source is held weakly: it may die first.
    static void Install(CardStyleSource* source);
};

// The free styles: face set 1 and back 1, never changing.
class FreeCardStyles : public CardStyleSource {
  public:
    int ChosenCardFace() const override { return 1; }
    int ChosenCardBack() const override { return 1; }
};

// "Sprites/Card_1/img_ace_DIAMONDS": the rank's name in lower case, the suit's as declared.
std::string cardFaceSpritePath(int faceSet, CardName name, CardType type);
// "Sprites/CardBack/img_card_back_1".
std::string cardBackSpritePath(int backStyle);

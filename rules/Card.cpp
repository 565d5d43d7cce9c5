#include "Card.h"

#include "platform/Log.h"

Card::Card() {
    for (std::string_view text : kMeldColors) {
        platform::Color color;
        platform::parseHtmlColor(text, color);
        mListColor.push_back(color);
    }
}

void Card::init(CardName cardName, CardType cardType) {
    _CardName = cardName;
    _CardType = cardType;
    NumberCardName = static_cast<int>(cardName);
    NumberCardType = static_cast<int>(cardType);
    _CardValue = NumberCardName < 10 ? NumberCardName : 10;
    IsInGroup = -1;
    CardGroup = 0;
}

void Card::refresh() {
    IsInGroup = -1;
    CardGroup = 0;
    setHightlight(false);
}

void Card::setHightlight(bool isHightLight) {
    if (!isHightLight) {
        changeColor(platform::Color::white());
        return;
    }
    if (IsInGroup < 0 || IsInGroup >= static_cast<int>(mListColor.size())) {
        platform::log::error(code() + " Wrong value IsInGroup");
        return;
    }
    changeColor(mListColor[IsInGroup]);
}

void Card::changeColor(platform::Color color) {
    if (color == platform::Color::white())
        mShownColor.reset();
    else
        mShownColor = color;
}

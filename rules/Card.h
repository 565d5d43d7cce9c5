#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CardIdentity.h"
#include "platform/Component.h"
#include "platform/Math.h"

// One playing card on the table: its identity, its deadwood value, and the markers of the meld the
// hand shows it in. The round controller deals it; the seats' hand analysis reads its identity and
// writes its markers. Its images, touch handling, discard-area trigger and tweened moves belong to the
// card's presentation, which sits on the same component and reads the state kept here.
class Card : public platform::Component {
  public:
    // The meld colours, indexed by IsInGroup: a hand shows at most four melds in colour.
    static constexpr std::array<std::string_view, 4> kMeldColors = {"#FBFF3B", "#FFC386", "#7FC129",
                                                                    "#86E0FF"};

    Card();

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

    // Gives the card its identity; the markers start cleared.
    void init(CardName cardName, CardType cardType);
    // The reset between rounds: markers cleared and the meld colour hidden.
    void refresh();

    // Shows the meld colour of IsInGroup (true) or hides it (false). An index without a colour logs
    // " Wrong value IsInGroup" and leaves the overlay as it was.
    void setHightlight(bool isHightLight);
    // Tints the overlay with `color`; white hides it.
    void changeColor(platform::Color color);
    // The colour the meld overlay shows, or nothing while it is hidden.
    const std::optional<platform::Color>& shownColor() const { return mShownColor; }
    const std::vector<platform::Color>& meldColors() const { return mListColor; }

    // Natural order: suit first (hearts, diamonds, clubs, spades), then ace to king within a suit.
    int CompareTo(const Card& other) const {
        return (NumberCardType - other.NumberCardType) * 13 + (NumberCardName - other.NumberCardName);
    }

    // "5H", for logs, tests and the analysis command.
    std::string code() const { return cardCodeText(_CardName, _CardType); }

  private:
    std::vector<platform::Color> mListColor;
    std::optional<platform::Color> mShownColor;
};

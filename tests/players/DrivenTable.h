#pragma once

// The game screen's table with the real computer and the real human seat, shown on a root canvas that
// takes touches, so the human's moves are made through the headless driver's taps and drags on the
// cards, the piles and the buttons, through the real hit test.
#include <string>

#include "ComputerSeatTable.h"
#include "MyTrellisButton.h"
#include "Player.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Canvas.h"

struct DrivenTable : PlayersRegistered, RoundTableOf<TimedComputer, Player> {
    platform::headless::Driver driver;
    int passShown = 0;   // times the controller asked for the Pass button
    int passHidden = 0;  // times it asked to hide it

    explicit DrivenTable(GameType type, std::uint64_t seed = 0x5EED)
        : RoundTableOf<TimedComputer, Player>(type, seed), driver(*world, kFrame) {
        // The screen as the screen manager shows it: a root canvas that takes touches.
        screen->addComponent<platform::Canvas>();
        screen->addComponent<platform::GraphicRaycaster>();
        // The four end-of-turn buttons, wired as the game screen wires them.
        wireButton("btnPass", "Pass", [this] { rule->onClickPass(); });
        wireButton("btnKnock", "Knock", [this] { rule->onClickKnock(); });
        wireButton("btnGin", "Gin", [this] { rule->onClickGin(); });
        wireButton("btnBigGin", "Big Gin", [this] { rule->onClickBigGin(); });
        rule->OnRequestShowButtonPass.add([this](bool show) { ++(show ? passShown : passHidden); });
        driver.step();
    }

    platform::GameObject* stock() const { return screen->findChild("imgCardShadowOnboard"); }
    platform::GameObject* pile() const { return screen->findChild("imgCardShadowRecycle"); }
    static platform::GameObject& topOf(const CardList& cards, platform::GameObject* marker) {
        return cards.empty() ? *marker : *cards.back()->gameObject();
    }
    // A person's tap on the top card of the stock or of the discard pile (or on the empty place).
    void tapStock() { driver.tap(topOf(rule->mListCardOnBoard, stock())); }
    void tapPile() { driver.tap(topOf(rule->mListCardRecycle, pile())); }

    // A set position, no sequence of the deal running; the cards are given the time to reach their
    // places.
    void deal(const std::string& humanHand, const std::string& computerHand, const std::string& upcard) {
        rule->startGame(true);
        ASSERT_TRUE(rule->dealPosition(codes(humanHand), codes(computerHand), codes(upcard).front()));
        driver.advance(1.0);
    }

    AIMessage* box() const { return dynamic_cast<AIMessage*>(human->mAIMessController.get()); }
    // The hint showing in the human's bubble, "" when none shows.
    std::string hint() const { return box() && box()->isShowing() ? box()->message() : ""; }
    // Hides the bubble, so the next hint is seen to appear.
    void clearHint() const {
        if (box()) box()->clear();
    }

  private:
    template <class Press>
    void wireButton(const char* name, const char* shownAs, Press press) {
        platform::GameObject* object = screen->findChild(name);
        if (!object) return;
        if (auto* button = object->getComponent<MyTrellisButton>())
            button->OnEventPointerClick().add([press](platform::PointerEventData&) { press(); });
        auto show = [object](bool on) { object->setActive(on); };
        const std::string which = shownAs;
        if (which == "Pass") rule->OnRequestShowButtonPass.add(show);
        if (which == "Knock") rule->OnRequestShowButtonKnock.add(show);
        if (which == "Gin") rule->OnRequestShowButtonGin.add(show);
        if (which == "Big Gin") rule->OnRequestShowButtonBigGin.add(show);
    }
};

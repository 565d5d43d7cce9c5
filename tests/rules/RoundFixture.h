#pragma once

// A game screen's layout with the round controller of one variant, two seats that play by a simple rule
// and the result panels' stand-ins, in a world with a store in memory and the device's services.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "BaseGameRule.h"
#include "BigGin.h"
#include "CardTemplate.h"
#include "GamePlayConst.h"
#include "GameRuleFactory.h"
#include "GeneratedArt.h"
#include "KnockGin.h"
#include "OkLaHoMa.h"
#include "RoundDoubles.h"
#include "StraightGin.h"
#include "UIClasses.h"
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/motion/MotionSystems.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "profile/PlayerInfo.h"
#include "services/AdvertisingManager.h"
#include "services/InterstitialCountdown.h"

// ComputerSeat: the computer's seat (the rule seat, or the real one); `dressSeat` adds children to a
// seat's place before the seat is created, so the seat finds them.
template <class ComputerSeat, class HumanSeat = HumanRuleSeat>
struct RoundTableOf {
    using Seat = RoundSummary::Seat;
    static constexpr float kFrame = 1.0f / 30;

    // No interstitial falls due unless a test says so.
    struct Countdown : InterstitialCountdown {
        float left = 1e6f;
        float TimeCountDownInterstitial() override { return left; }
        void resetCountDownInterstitialAds() override { left = 1e6f; }
    } countdown;
    std::unique_ptr<platform::World> world;
    platform::GameObject* screen = nullptr;
    HumanSeat* human = nullptr;
    ComputerSeat* computer = nullptr;
    PointsDisplayDouble* points = nullptr;
    RoundPanelDouble* roundPanel = nullptr;
    MatchPanelDouble* matchPanel = nullptr;
    BaseGameRule* rule = nullptr;
    std::vector<RoundSummary> summaries;
    std::map<std::string, bool> buttons;  // "Pass", "Knock", "Gin", "Big Gin": shown now
    bool knockOffered = false;            // the Knock button was shown at some time

    using Dress = std::function<void(platform::World&, platform::GameObject*)>;
    Dress dressSeat;

    explicit RoundTableOf(GameType type, std::uint64_t seed = 0x5EED, int bet = 100, Dress dress = {})
        : dressSeat(std::move(dress)) {
        registerCardClasses();
        registerUIClasses();
        platform::WorldConfig config{GINRUMMY_ASSETS_DIR};
        config.seed = seed;
        world = std::make_unique<platform::World>(config);
        addGeneratedArt(*world);
        world->setPreferences(std::make_unique<platform::Preferences>(":memory:"));
        platform::installServices(*world);
        platform::installMotionSystems(*world);
        AdvertisingManager::setInterstitialCountdown(&countdown);
        AdvertisingManager::Init();
        AdvertisingManager::InitInterstitial();
        AdvertisingManager::LoadInterstitial();

        PlayerInfo& profile = *PlayerInfo::Instance();
        profile.PlayerInPlayGameType = type;
        profile.PlayerInGameCoinBet = bet;
        screen = world->instantiate("Prefabs/Trellis/Scenes/GameScene");
        human = seat<HumanSeat>("Player1", "Ann");
        computer = seat<ComputerSeat>("Player2", "Bob");
        points = screen->findDescendant("pnlShowPoint")->addComponent<PointsDisplayDouble>();
        roundPanel = screen->findDescendant("pnlEndRound")->addComponent<RoundPanelDouble>();
        matchPanel = screen->findDescendant("pnlWinLose")->addComponent<MatchPanelDouble>();
        roundPanel->human = human;
        matchPanel->human = human;
        rule = addGameRule(*screen, type);
        rule->OnRoundScored.add([this](const RoundSummary& summary) { summaries.push_back(summary); });
        rule->OnRequestShowButtonPass.add([this](bool show) { buttons["Pass"] = show; });
        rule->OnRequestShowButtonKnock.add([this](bool show) {
            buttons["Knock"] = show;
            knockOffered = knockOffered || show;
        });
        rule->OnRequestShowButtonGin.add([this](bool show) { buttons["Gin"] = show; });
        rule->OnRequestShowButtonBigGin.add([this](bool show) { buttons["Big Gin"] = show; });
        rule->init(human, computer, GamePlayConst::POINT_TO_WIN, screen->findChild("imgCardShadowOnboard"),
                   screen->findChild("imgCardShadowRecycle"));
        world->step(kFrame);
    }
    ~RoundTableOf() { AdvertisingManager::setInterstitialCountdown(nullptr); }

    // The seat laid out on `place` when it is of the kind asked for; otherwise the stand-in takes its place
    // and its widgets. Without a laid-out seat the stand-in gets a name text of its own.
    template <class Seat>
    Seat* seat(const char* place, const char* name) {
        platform::GameObject* object = screen->findChild(place);
        if (dressSeat) dressSeat(*world, object);
        BasePlayer* laid = object->getComponent<BasePlayer>();
        if (laid && typeid(*laid) == typeid(Seat)) return static_cast<Seat*>(laid);
        auto* seat = object->addComponent<Seat>();
        if (laid) {
            seat->mTextPointToKnock = laid->mTextPointToKnock;
            seat->mTextPlayerName = laid->mTextPlayerName;
            seat->mTextTotalPlayerCoin = laid->mTextTotalPlayerCoin;
            seat->mImgPlayerAvatar = laid->mImgPlayerAvatar;
            seat->mDummyCardGroup = laid->mDummyCardGroup;
            world->destroy(laid);
        } else {
            seat->mTextPlayerName =
                world->createObject("txtPlayerName", object)->addComponent<platform::Text>();
        }
        if (seat->mTextPlayerName) seat->mTextPlayerName->text = name;
        return seat;
    }

    bool shown(const std::string& button) const {
        auto found = buttons.find(button);
        return found != buttons.end() && found->second;
    }

    // Every card of the deck is in exactly one place: the stock, the discard pile or a hand.
    ::testing::AssertionResult cardsConserved() const {
        std::map<const Card*, int> places;
        for (const CardList* list : std::initializer_list<const CardList*>{
                 &rule->mListCardOnBoard, &rule->mListCardRecycle, &human->ListCard(), &computer->ListCard()})
            for (const Card* card : *list)
                ++places[card];
        if (rule->mListCardAll.size() != 52)
            return ::testing::AssertionFailure() << "the deck holds " << rule->mListCardAll.size();
        for (const Card* card : rule->mListCardAll)
            if (places[card] != 1)
                return ::testing::AssertionFailure()
                       << card->code() << " is in " << places[card] << " places";
        if (places.size() != 52) return ::testing::AssertionFailure() << "a card outside the deck is in play";
        return ::testing::AssertionSuccess();
    }

    // The human presses the end-of-round button the controller offers, if any.
    bool pressEndButton() {
        if (shown("Big Gin"))
            rule->onClickBigGin();
        else if (shown("Gin"))
            rule->onClickGin();
        else if (shown("Knock"))
            rule->onClickKnock();
        else
            return false;
        return true;
    }

    // Plays frames, each seat acting when its phase asks, until the round is scored; checks the cards
    // after every frame. False when no round was scored in `seconds`.
    bool playRound(double seconds = 600) {
        const size_t before = summaries.size();
        for (double t = 0; t < seconds; t += kFrame) {
            world->step(kFrame);
            EXPECT_TRUE(cardsConserved());
            if (summaries.size() > before) return true;
            // The seats wait for the deal, as the computer's own pause makes it wait.
            if (rule->IsRoundOver() || rule->IsDealing()) continue;
            if (human->CanRemoveCard && pressEndButton()) continue;
            // The real computer's seat acts by itself.
            // A human seat without act() is played by the test between rounds' frames.
            bool humanActed = false;
            if constexpr (requires { human->act(); }) humanActed = human->act();
            if (!humanActed) {
                if constexpr (requires { computer->act(); }) computer->act();
            }
        }
        ADD_FAILURE() << "no round scored: human " << human->ListCard().size() << " cards, draw "
                      << human->CanSelectCard << ", discard " << human->CanRemoveCard << ", first "
                      << human->IsFirstTurn << "; computer " << computer->ListCard().size() << " cards, draw "
                      << computer->CanSelectCard << ", discard " << computer->CanRemoveCard << ", first "
                      << computer->IsFirstTurn << "; stock " << rule->mListCardOnBoard.size() << ", over "
                      << rule->IsRoundOver();
        return false;
    }

    // Frames until the result panel for the last round is open.
    void waitForResult(double seconds = 5) {
        for (double t = 0; t < seconds && !rule->mIsShowResult; t += kFrame)
            world->step(kFrame);
    }

    static std::vector<CardCode> codes(const std::string& text) {
        std::vector<CardCode> result;
        std::istringstream words(text);
        for (std::string word; words >> word;)
            if (auto code = parseCardCode(word))
                result.push_back(*code);
            else
                ADD_FAILURE() << "no card " << word;
        return result;
    }

    // Sets the hands, lets `knocker` ask to end the round and plays the end until it is scored; nullptr
    // when no round was scored (the request refused).
    const RoundSummary* reckon(const std::string& humanHand, const std::string& computerHand,
                               const std::string& upcard, Seat knocker) {
        rule->startGame(true);
        if (!rule->dealPosition(codes(humanHand), codes(computerHand), codes(upcard).front())) return nullptr;
        const size_t before = summaries.size();
        if (knocker == Seat::Human)
            human->OnRequestEndGame();
        else
            computer->OnRequestEndGame();
        for (int frame = 0; frame < 30 * 10 && summaries.size() == before; ++frame) {
            world->step(kFrame);
            EXPECT_TRUE(cardsConserved());
        }
        return summaries.size() > before ? &summaries.back() : nullptr;
    }

    std::string deckOrder() const {
        std::string order;
        for (const Card* card : rule->mListCardOnBoard)
            order += card->code() + " ";
        return order;
    }
};

using RoundTable = RoundTableOf<ComputerRuleSeat>;

/*
 * Plays the human's seat by reading the table and answering with taps and drags through the
 * driver. Each call to move() first checks that the table is waiting, then picks one action from
 * the seat's two flags for drawing and discarding. Taking the discard rests on wouldMeld(), which
 * analyses a copy of the hand on a hidden scratch seat, while the choice of a card to discard
 * rests on the real seat's own analysis. Touches on cards and the stock are aimed by touchPoint();
 * when it finds no free point, move() gives up and a later call tries again.
 */
#include "HumanPolicy.h"

#include <algorithm>
#include <optional>

#include "AnalysisSeat.h"
#include "BaseGameRule.h"
#include "MyTrellisManager.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"

namespace {
// A point of the object a touch would reach: its centre, else a point further left (in a fan each card
// lies over the right part of the one before). Nothing while something else covers it all.
std::optional<platform::Vec2> touchPoint(const platform::headless::Driver& driver,
                                         platform::GameObject& object) {
    const platform::Rect rect = object.rect();
    // Fractions of the width from the centre: on a rect 100 wide centred on 0 the tries are x = 0,
    // -25 and -40, the last still 10 inside the left edge.
    for (float across : {0.0f, -0.25f, -0.4f}) {
        platform::Vec2 local{rect.center().x + across * rect.width, rect.center().y};
        platform::Vec2 point = object.worldMatrix().apply({local.x, local.y, 0}).xy();
        platform::GameObject* hit = driver.hitAt(point);
        // A hit on a child counts as a hit on the object; any other hit means this point is
        // covered.
        if (hit && (hit == &object || hit->isChildOf(&object))) return point;
    }
    return std::nullopt;
}

// The scratch seat takes a copy of a hand to analyse; it lays out nothing and takes no touches.
class ScratchSeat : public AnalysisSeat {
  public:
    // The card is added first, so the analysis may build a meld around it; it lies in a meld when
    // it is not among the odd cards left over. The answer is read before the hand is emptied
    // again.
    bool inMeld(const CardList& hand, Card* card) {
        mListCard = hand;
        mListCard.push_back(card);
        checkPoint(false);
        const bool deadwood = cardlist::contains(mListOdd, card);
        mListCard.clear();
        return !deadwood;
    }
};
}  // namespace

HumanPolicy::HumanPolicy(platform::headless::Driver& driver) : mDriver(driver) {}

// The scratch object exists only once scratch() has run. The driver must outlive the policy, since
// its world is used here.
HumanPolicy::~HumanPolicy() {
    if (platform::GameObject* object = mScratchObject.get()) mDriver.world().destroy(object);
}

AnalysisSeat* HumanPolicy::scratch() {
    if (!mScratchObject) {
        platform::GameObject* object = mDriver.world().createObject("HumanPolicyAnalysis");
        object->setActive(false);
        object->addComponent<ScratchSeat>();
        mScratchObject = object;
    }
    return mScratchObject->getComponent<ScratchSeat>();
}

// The cast holds because scratch() fetches the component as a ScratchSeat. A null card gives
// false.
bool HumanPolicy::wouldMeld(const CardList& hand, Card* card) {
    auto* seat = static_cast<ScratchSeat*>(scratch());
    return card && seat && seat->inMeld(hand, card);
}

Card* HumanPolicy::highestDeadwood(BaseGameRule& rule) {
    BasePlayer* human = rule.mPlayer1.get();
    if (!human || human->ListCard().empty()) return nullptr;
    // Runs the analysis anew, so that the odd cards read next belong to the present hand.
    human->checkPoint(true);
    CardList deadwood = human->ListOddAfterSort();
    if (deadwood.empty()) return human->ListCard().back();
    return *std::max_element(deadwood.begin(), deadwood.end(), [](const Card* a, const Card* b) {
        if (a->_CardValue != b->_CardValue) return a->_CardValue < b->_CardValue;
        return a->NumberCardName < b->NumberCardName;
    });
}

// A missing or hidden button gives false and no tap, which lets move() try the next one.
bool HumanPolicy::tapButton(BaseGameRule& rule, const char* name) {
    platform::GameObject* button = rule.gameObject()->findChild(name);
    if (!button || !button->activeInHierarchy()) return false;
    mDriver.tap(*button);
    mLastMove = name == std::string("btnGin")      ? "gin"
                : name == std::string("btnBigGin") ? "big gin"
                : name == std::string("btnKnock")  ? "knock"
                                                   : "pass";
    return true;
}

bool HumanPolicy::move() {
    platform::World& world = mDriver.world();
    if (world.time().time < mNextMoveAt) return false;
    BaseGameRule* rule = BaseGameRule::Instance();
    if (!rule || !rule->gameObject() || !rule->gameObject()->activeInHierarchy()) return false;
    BasePlayer* human = rule->mPlayer1.get();
    if (!human || rule->IsRoundOver() || rule->IsDealing()) return false;
    if (MyTrellisManager* manager = MyTrellisManager::FindInstance(); manager && manager->TopmostPopup())
        return false;

    // A card still on its way across the table may lie over the one to touch: a person waits for it.
    bool moved = false;
    if (human->CanSelectCard) {
        Card* discard = rule->LastCardRecycle();
        if (discard && wouldMeld(human->ListCard(), discard)) {
            std::optional<platform::Vec2> at = touchPoint(mDriver, *discard->gameObject());
            // Ends the call here, so a covered discard is not answered by drawing from the stock
            // instead; the pause is not restarted either.
            if (!at) return false;
            mDriver.tapAt(*at);
            mLastMove = "take";
            moved = true;
        } else if (human->IsFirstTurn) {
            moved = tapButton(*rule, "btnPass");
        } else if (platform::GameObject* stock = rule->gameObject()->findChild(kStockTouch)) {
            std::optional<platform::Vec2> at = touchPoint(mDriver, *stock);
            if (!at) return false;
            mDriver.tapAt(*at);
            mLastMove = "stock";
            moved = true;
        }
    } else if (human->CanRemoveCard) {
        // The first button shown is tapped and the rest are skipped, so Knock is pressed only when
        // neither gin button is there.
        moved = tapButton(*rule, "btnBigGin") || tapButton(*rule, "btnGin") || tapButton(*rule, "btnKnock");
        if (!moved) {
            Card* card = highestDeadwood(*rule);
            platform::GameObject* pile = rule->gameObject()->findChild("imgCardShadowRecycle");
            if (card && pile) {
                std::optional<platform::Vec2> from = touchPoint(mDriver, *card->gameObject());
                if (!from) return false;
                mLastMove = "discard " + card->code();
                mDriver.dragBetween(*from, platform::headless::Driver::centreOf(*pile));
                moved = true;
            }
        }
    }
    // A move finished at 10.0 bars the next until 10.6.
    if (moved) mNextMoveAt = world.time().time + kPauseBetweenMoves;
    return moved;
}

void HumanPolicy::playFor(double seconds) {
    const double end = mDriver.world().time().time + seconds;
    while (mDriver.world().time().time < end) {
        // After a move the pause makes the next move() return false, so the loop goes on to step
        // the world.
        if (!move()) mDriver.step();
    }
}

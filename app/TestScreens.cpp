/*
 * Builds one of two fixed pictures, chosen by name, in a world the caller supplies. The table path
 * instantiates a template, dresses it in the profile's chosen sprites and deals five set hands
 * into its rows. The popup path needs the screen manager's canvas: it puts a screen there, opens a
 * popup over it and steps the world while the popup animates. Failures come back as false with a
 * reason in the caller's error string, and objects instantiated before a failure stay in the
 * world.
 */
#include "TestScreens.h"

#include <array>
#include <sstream>

#include "Card.h"
#include "MyTrellisManager.h"
#include "MyTrellisPopup2Buttons.h"
#include "Printable.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "profile/PlayerInfo.h"
#include "profile/SpriteManager.h"

namespace {

using platform::GameObject;
using platform::Vec2;

constexpr const char* kTableTemplate = "Prefabs/Test/TestTable";
constexpr const char* kCardTemplate = "Prefabs/UI/Card";
constexpr const char* kShadowTemplate = "Prefabs/Test/CardShadow";
// The template must hold Hands/Hand1 to Hands/Hand5, since a missing row fails the build.
constexpr int kRowCount = 5;
// Stands for Stock/Back1 to Stock/Back5; unlike a hand row, a missing one is passed over.
constexpr int kStockCards = 5;
constexpr const char* kPopupScreenTemplate = "Prefabs/Test/PopupScreen";

// Five hands of eleven, each as a player would sort it: melds first, then the deadwood.
constexpr std::array<const char*, kRowCount> kHands = {
    "AH 2H 3H 7C 7D 7S JS QS KS 5D 9C", "4C 5C 6C 7C QH QD QC 2S 2D 9H KD",
    "8D 9D TD JD KC KH KS 3C 3H 6S AS", "5S 6S 7S 8S JH JC JD 4H 4D TC QS",
    "9S TS JS 2C 2H 2D AD 6H 8C KC QD",
};

// Deals the hand into its row: cards from the card template in the profile's styles, face up, side by
// side and overlapping, left to right, each with a soft shadow.
bool dealHand(platform::World& world, GameObject& row, const std::string& cards, std::string& error) {
    std::istringstream words(cards);
    std::vector<CardCode> hand;
    // Words that do not parse are dropped, and the spacing below follows the number of cards left.
    for (std::string word; words >> word;)
        if (std::optional<CardCode> code = parseCardCode(word)) hand.push_back(*code);
    Vec2 area = row.size();
    // Cards take the row's full height and keep a 200 by 280 shape. The step spreads the rest of
    // the width over the gaps: a row of 1200 by 280 with eleven cards gives (1200 - 200) / 10 =
    // 100, so neighbours overlap by half and the last card ends at the row's right edge. A single
    // card gets step 0, which avoids dividing by zero.
    Vec2 size{area.y * 200.0f / 280.0f, area.y};
    float step = hand.size() > 1 ? (area.x - size.x) / static_cast<float>(hand.size() - 1) : 0;
    for (size_t i = 0; i < hand.size(); ++i) {
        GameObject* dealt = world.instantiate(kCardTemplate, &row);
        auto* card = dealt ? dealt->getComponent<Card>() : nullptr;
        if (!card) {
            error = std::string("the card template ") + kCardTemplate + " does not load";
            break;
        }
        dealt->setName(cardCodeText(hand[i].name, hand[i].type));
        dealt->setAnchors({0, 0.5f}, {0, 0.5f});
        dealt->setSizeDelta(size);
        dealt->setAnchoredPosition({size.x / 2 + step * static_cast<float>(i), 0});
        card->init(hand[i].name, hand[i].type);
        card->showCardName(true);
        // Placed ahead of the card's other children; a shadow that does not load is left out
        // without failing the deal.
        if (GameObject* shadow = world.instantiate(kShadowTemplate, dealt)) shadow->setAsFirstSibling();
    }
    // Success is read from the error string, so the caller must pass it in empty.
    return error.empty();
}

// The first chosen item of a kind, 0 when none is.
int chosenItem(PlayerInfo& profile, TypeItem type) {
    for (int item = 1; item <= SpriteManager::kItemCount; ++item)
        if (profile.isChoose(type, item)) return item;
    // Items count from 1, which leaves 0 free to mean that nothing is chosen.
    return 0;
}

// The table's felt and the stock's backs in the profile's chosen background and back.
void showChosenTable(GameObject& table) {
    PlayerInfo* profile = PlayerInfo::Instance();
    SpriteManager* sprites = SpriteManager::Instance();
    // Without a profile or sprites the table keeps the template's own look and is still built.
    if (!profile || !sprites) return;
    auto show = [](GameObject* object, const std::shared_ptr<const platform::Sprite>& sprite) {
        if (auto* image = object ? object->getComponent<platform::Image>() : nullptr)
            image->setSprite(sprite);
    };
    // Item numbers start at 1 and the sprite lists at 0, so item 3 shows entry 2.
    if (int background = chosenItem(*profile, TypeItem::BG))
        show(table.find("Background"), sprites->ListBG()[static_cast<size_t>(background - 1)]);
    if (int back = chosenItem(*profile, TypeItem::CARD_BACK))
        for (int i = 1; i <= kStockCards; ++i)
            show(table.find("Stock/Back" + std::to_string(i)),
                 sprites->ListCardBack()[static_cast<size_t>(back - 1)]);
}

bool buildTable(platform::World& world, std::string& error) {
    GameObject* table = world.instantiate(kTableTemplate);
    if (!table) {
        error = std::string("the table template ") + kTableTemplate + " does not load";
        return false;
    }
    showChosenTable(*table);
    for (int row = 1; row <= kRowCount; ++row) {
        GameObject* hand = table->find("Hands/Hand" + std::to_string(row));
        if (!hand) {
            error = "the table template has no Hands/Hand" + std::to_string(row);
            return false;
        }
        if (!dealHand(world, *hand, kHands[static_cast<size_t>(row - 1)], error)) return false;
    }
    return true;
}

// A screen under the manager's canvas, and over it the two-button popup as a dialog would fill it, its
// show animation played to the end so that the first picture shows it open.
bool buildPopupScreen(platform::World& world, std::string& error) {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    if (!manager || !manager->Canvas()) {
        error = "the popup screen needs the screen manager's canvas: boot the game first";
        return false;
    }
    if (!world.instantiate(kPopupScreenTemplate, manager->Canvas())) {
        error = std::string("the screen template ") + kPopupScreenTemplate + " does not load";
        return false;
    }
    // The cast gives null both when no popup came back and when it is of another class, so one
    // message covers both.
    auto* popup = dynamic_cast<MyTrellisPopup2Buttons*>(manager->ShowPopup(EPopupID::Dialog2ButtonsPopup));
    if (!popup) {
        error = "the popup Dialog2ButtonsPopup is not configured as a MyTrellisPopup2Buttons";
        return false;
    }
    popup->SetData("Leave the table?", "Your bet of 500 gold stays on the table.\nLeave the game anyway?",
                   "Leave", nullptr, "Stay", nullptr);
    // Runs at most 120 frames, two seconds of game time, and stops early once the popup reaches
    // Update or is no longer current. Reaching the limit is not reported as an error.
    for (int frame = 0;
         frame < 120 && manager->CurrentPopup() && manager->CurrentPopup()->State() != EBaseState::Update;
         ++frame)
        world.step(1.0f / 60.0f);
    return true;
}

}  // namespace

// A name added here also needs its branch in buildTestScreen and a place in that function's
// message, which spells the names out again.
const std::vector<std::string>& testScreenNames() {
    static const std::vector<std::string> names = {"table", "popup"};
    return names;
}

bool isTestScreenName(const std::string& name) {
    for (const std::string& known : testScreenNames())
        if (known == name) return true;
    return false;
}

bool buildTestScreen(platform::World& world, const std::string& name, std::string& error) {
    if (name == "table") return buildTable(world, error);
    if (name == "popup") return buildPopupScreen(world, error);
    error = "no screen named \"" + printable(name) + "\" (there is: table, popup)";
    return false;
}

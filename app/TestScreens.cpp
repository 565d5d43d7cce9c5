#include "TestScreens.h"

#include <array>
#include <sstream>

#include "platform/World.h"
#include "platform/ui/Image.h"

namespace {

using platform::GameObject;
using platform::Vec2;

constexpr const char* kTableTemplate = "Prefabs/Test/TestTable";
constexpr const char* kCardTemplate = "Prefabs/Test/TestCard";
constexpr int kFaceStyles = 5;

// One hand of eleven per face style, each as a player would sort it: melds first, then the deadwood.
constexpr std::array<const char*, kFaceStyles> kHands = {
    "AH 2H 3H 7C 7D 7S JS QS KS 5D 9C", "4C 5C 6C 7C QH QD QC 2S 2D 9H KD",
    "8D 9D TD JD KC KH KS 3C 3H 6S AS", "5S 6S 7S 8S JH JC JD 4H 4D TC QS",
    "9S TS JS 2C 2H 2D AD 6H 8C KC QD",
};

std::string cardSprite(int style, const std::string& code) {
    static const std::array<const char*, 13> ranks = {"ace",  "two",   "three", "four", "five",
                                                      "six",  "seven", "eight", "nine", "ten",
                                                      "jack", "queen", "king"};
    static const std::string rankCodes = "A23456789TJQK";
    size_t rank = rankCodes.find(code.at(0));
    std::string suit;
    switch (code.at(1)) {
        case 'H':
            suit = "HEARTS";
            break;
        case 'D':
            suit = "DIAMONDS";
            break;
        case 'C':
            suit = "CLUBS";
            break;
        default:
            suit = "SPADE";
            break;
    }
    return "Sprites/Card_" + std::to_string(style) + "/img_" + ranks.at(rank) + "_" + suit;
}

// Lays a hand out in its container: cards side by side, overlapping, left to right.
bool dealHand(platform::World& world, GameObject& hand, int style, const std::string& cards,
              std::string& error) {
    std::istringstream codes(cards);
    std::vector<std::string> list;
    for (std::string code; codes >> code;)
        list.push_back(code);
    Vec2 area = hand.size();
    Vec2 card{area.y * 200.0f / 280.0f, area.y};
    float step = list.size() > 1 ? (area.x - card.x) / static_cast<float>(list.size() - 1) : 0;
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* dealt = world.instantiate(kCardTemplate, &hand);
        if (!dealt) {
            error = std::string("the card template ") + kCardTemplate + " does not load";
            return false;
        }
        dealt->setName(list[i]);
        dealt->setAnchors({0, 0.5f}, {0, 0.5f});
        dealt->setSizeDelta(card);
        dealt->setAnchoredPosition({card.x / 2 + step * static_cast<float>(i), 0});
        if (GameObject* face = dealt->find("Face"))
            if (auto* image = face->getComponent<platform::Image>())
                image->setSprite(cardSprite(style, list[i]));
    }
    return true;
}

bool buildTable(platform::World& world, std::string& error) {
    GameObject* table = world.instantiate(kTableTemplate);
    if (!table) {
        error = std::string("the table template ") + kTableTemplate + " does not load";
        return false;
    }
    for (int style = 1; style <= kFaceStyles; ++style) {
        GameObject* hand = table->find("Hands/Hand" + std::to_string(style));
        if (!hand) {
            error = "the table template has no Hands/Hand" + std::to_string(style);
            return false;
        }
        if (!dealHand(world, *hand, style, kHands[static_cast<size_t>(style - 1)], error)) return false;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& testScreenNames() {
    static const std::vector<std::string> names = {"table"};
    return names;
}

bool buildTestScreen(platform::World& world, const std::string& name, std::string& error) {
    if (name == "table") return buildTable(world, error);
    error = "no screen named \"" + name + "\" (there is: table)";
    return false;
}

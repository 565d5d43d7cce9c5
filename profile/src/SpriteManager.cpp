/*
 * Loads the background, card back and card face pictures in a fixed series of steps, normally one
 * per frame so that start-up is not held up. A getter that needs its list sooner runs the
 * outstanding steps at once, and the shared step counter keeps the coroutine from repeating them.
 * A picture that cannot be loaded is replaced by a named empty sprite, so list positions stay
 * right. When the last step is done, missing pictures are summed up in one log message.
 */
#include "profile/SpriteManager.h"

#include <array>
#include <cctype>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "profile/ProfileComponents.h"
#include "support/MyResourceManager.h"

namespace {
constexpr const char* kClass = "SpriteManager";
// One background and one back per item, plus a face for each suit, face set and rank. With 5 items
// and 13 ranks that would be 10 + 260 = 270.
constexpr int kPictureCount =
    2 * SpriteManager::kItemCount + 4 * SpriteManager::kItemCount * SpriteManager::kRankCount;

// The getters return references, so the empty answer needs an object that lives on after the call.
const std::vector<SpriteManager::SpritePtr>& none() {
    static const std::vector<SpriteManager::SpritePtr> empty;
    return empty;
}
}  // namespace

// Registration comes before the lookup, which may have to create the component.
SpriteManager* SpriteManager::Instance() {
    registerProfileComponents();
    return FindOrCreate(true);
}

void SpriteManager::awake() {
    startCoroutine(loading(), "loading");
}

// A step already done for a getter costs nothing here: loadUpTo returns at once and the frame
// passes.
platform::Routine SpriteManager::loading() {
    for (int step = 1; step <= kSteps; ++step) {
        loadUpTo(step);
        co_await platform::EndOfFrame{};
    }
}

void SpriteManager::loadUpTo(int steps) {
    // The counter goes up before the step runs, so no step is entered twice and no list is filled
    // twice. If one step is done and the hearts are asked for, loadUpTo(4) runs steps 1, 2 and 3:
    // backs, diamonds, hearts.
    while (mStepsDone < steps)
        loadStep(mStepsDone++);
    // A start with every picture in place says nothing; a build without the art says so once.
    if (steps == kSteps && !mReported && mMissing > 0) {
        mReported = true;
        std::string counts =
            std::to_string(mListBG.size()) + " backgrounds, " + std::to_string(mListCardBack.size()) +
            " backs, " + std::to_string(mListCardDiamond.size()) + " diamond, " +
            std::to_string(mListCardHeart.size()) + " heart, " + std::to_string(mListCardClubs.size()) +
            " club and " + std::to_string(mListCardSpade.size()) + " spade faces";
        counts += "; " + std::to_string(mMissing) + " of the " + std::to_string(kPictureCount) +
                  " pictures are missing (the first is \"" + mFirstMissing + "\") and draw as nothing";
        platform::log::info(platform::log::message(kClass, "loading", counts));
    }
}

// The order is shared with the getters, which ask for the step's number plus one. Moving a case
// means changing its getter too, or that getter may return an empty list.
void SpriteManager::loadStep(int step) {
    switch (step) {
        case 0:
            for (int item = 1; item <= kItemCount; ++item)
                mListBG.push_back(load(backgroundPath(item)));
            break;
        case 1:
            for (int item = 1; item <= kItemCount; ++item)
                mListCardBack.push_back(load(cardBackPath(item)));
            break;
        case 2:
            loadFaces(mListCardDiamond, CardType::DIAMONDS);
            break;
        case 3:
            loadFaces(mListCardHeart, CardType::HEARTS);
            break;
        case 4:
            loadFaces(mListCardClubs, CardType::CLUBS);
            break;
        default:
            loadFaces(mListCardSpade, CardType::SPADE);
            break;
    }
}

// The faces lie set by set, so a card's index is (faceSet - 1) * kRankCount + rank - 1. With 13
// ranks, rank 3 of set 2 is at 13 + 2 = 15.
void SpriteManager::loadFaces(std::vector<SpritePtr>& list, CardType type) {
    for (int faceSet = 1; faceSet <= kItemCount; ++faceSet)
        for (int rank = 1; rank <= kRankCount; ++rank)
            list.push_back(load(cardFacePath(faceSet, static_cast<CardName>(rank), type)));
}

SpriteManager::SpritePtr SpriteManager::load(const std::string& path) {
    // Asked only for pictures that are there, the resource manager has nothing to complain about for a
    // build without the generated art.
    if (world().resources().exists(path, platform::Resources::imageExtensions()))
        if (SpritePtr sprite = MyResourceManager::LoadSprite(path, true)) return sprite;
    // Only the first failure finds the count at 0, so its path is the one kept for the log.
    if (mMissing++ == 0) mFirstMissing = path;
    auto named = std::make_shared<platform::Sprite>();
    named->path = path;
    // The name is what follows the last slash. Without a slash, npos + 1 wraps to 0 and the whole
    // path is used.
    named->name = path.substr(path.rfind('/') + 1);
    return named;
}

const std::vector<SpriteManager::SpritePtr>& SpriteManager::ListBG() {
    loadUpTo(1);
    return mListBG;
}

const std::vector<SpriteManager::SpritePtr>& SpriteManager::ListCardBack() {
    loadUpTo(2);
    return mListCardBack;
}

const std::vector<SpriteManager::SpritePtr>& SpriteManager::ListCardDiamond() {
    loadUpTo(3);
    return mListCardDiamond;
}

const std::vector<SpriteManager::SpritePtr>& SpriteManager::ListCardHeart() {
    loadUpTo(4);
    return mListCardHeart;
}

const std::vector<SpriteManager::SpritePtr>& SpriteManager::ListClubs() {
    loadUpTo(5);
    return mListCardClubs;
}

const std::vector<SpriteManager::SpritePtr>& SpriteManager::ListSpade() {
    loadUpTo(6);
    return mListCardSpade;
}

// Any other card type gets the shared empty list, so callers must check the size before indexing.
const std::vector<SpriteManager::SpritePtr>& SpriteManager::ListCardFaces(CardType type) {
    switch (type) {
        case CardType::HEARTS:
            return ListCardHeart();
        case CardType::DIAMONDS:
            return ListCardDiamond();
        case CardType::CLUBS:
            return ListClubs();
        case CardType::SPADE:
            return ListSpade();
        default:
            return none();
    }
}

// Items count from 1, so 3 gives green. A number outside the range falls back to the first colour,
// blue.
std::string SpriteManager::backgroundPath(int item) {
    static constexpr std::array<const char*, kItemCount> colours = {"blue", "red", "green", "purple",
                                                                    "black"};
    int index = item >= 1 && item <= kItemCount ? item - 1 : 0;
    return std::string("Sprites/Background/img_bg_") + colours[static_cast<size_t>(index)];
}

std::string SpriteManager::cardBackPath(int item) {
    return "Sprites/CardBack/img_card_back_" + std::to_string(item);
}

std::string SpriteManager::cardFacePath(int faceSet, CardName rank, CardType type) {
    std::string rankName(cardNameName(rank));
    // Only the rank is lowered; the suit name goes into the path as it is. The cast to unsigned
    // char is needed because tolower is undefined for negative values.
    for (char& letter : rankName)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return "Sprites/Card_" + std::to_string(faceSet) + "/img_" + rankName + "_" +
           std::string(cardTypeName(type));
}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "profile/GameEnums.h"
#include "support/MyVesselSingleton.h"

// Loads every table background, card back and card face picture once, through the resource manager,
// and hands them out by index. One per world, on an object named "SpriteManager" that survives level
// loads.
//
// The loading is spread over the first six frames (backgrounds, backs, then the faces of one suit a
// frame). A list asked for before its frame came is loaded at once, so a card dealt in the very first
// frame still finds its pictures. A picture that is not at hand (a build without the generated art)
// keeps its place as a picture that names its path and draws nothing, as images do. Once all is loaded
// the manager logs one line with the counts, and how many pictures are missing.
class SpriteManager : public platform::Component, public MyVesselSingleton<SpriteManager> {
  public:
    using SpritePtr = std::shared_ptr<const platform::Sprite>;
    static constexpr int kItemCount = 5;   // backgrounds, backs and face sets
    static constexpr int kRankCount = 13;  // faces per suit in one face set

    static SpriteManager* Instance();
    // Does nothing: asking for the instance starts the loading.
    void init() {}

    // Index ItemBG - 1, ItemCardBack - 1.
    const std::vector<SpritePtr>& ListBG();
    const std::vector<SpritePtr>& ListCardBack();
    // 65 faces a suit: rank r of face set s at (s - 1) * 13 + (r - 1).
    const std::vector<SpritePtr>& ListCardDiamond();
    const std::vector<SpritePtr>& ListCardHeart();
    const std::vector<SpritePtr>& ListClubs();
    const std::vector<SpritePtr>& ListSpade();
    // The face list of a suit (empty for NONE).
    const std::vector<SpritePtr>& ListCardFaces(CardType type);
    static int faceIndex(int faceSet, CardName rank) {
        return (faceSet - 1) * kRankCount + (static_cast<int>(rank) - 1);
    }

    // "Sprites/Background/img_bg_blue" for ItemBG 1 ... "img_bg_black" for 5.
    static std::string backgroundPath(int item);
    // "Sprites/CardBack/img_card_back_3".
    static std::string cardBackPath(int item);
    // "Sprites/Card_1/img_ace_DIAMONDS": the rank's name in lower case, the suit's as declared.
    static std::string cardFacePath(int faceSet, CardName rank, CardType type);

    // Every list is filled.
    bool isLoaded() const { return mStepsDone == kSteps; }

  protected:
    void awake() override;

  private:
    static constexpr int kSteps = 6;  // backgrounds, backs, diamonds, hearts, clubs, spades

    platform::Routine loading();
    // Runs the loading steps not yet run, up to `steps` of them.
    void loadUpTo(int steps);
    void loadStep(int step);
    void loadFaces(std::vector<SpritePtr>& list, CardType type);
    SpritePtr load(const std::string& path);

    int mStepsDone = 0;
    std::vector<SpritePtr> mListBG;
    std::vector<SpritePtr> mListCardBack;
    std::vector<SpritePtr> mListCardDiamond;
    std::vector<SpritePtr> mListCardHeart;
    std::vector<SpritePtr> mListCardClubs;
    std::vector<SpritePtr> mListCardSpade;
    int mMissing = 0;
    bool mReported = false;  // the one log line on what was loaded
    std::string mFirstMissing;
};

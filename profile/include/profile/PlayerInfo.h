#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/Object.h"
#include "profile/AdIntervalSource.h"
#include "profile/GameEnums.h"
#include "profile/JSObjLevelConfig.h"

namespace platform {
class Preferences;
}

// Everything the game remembers about the player between runs (gold, level and experience, statistics,
// name and avatar, the match target, the items owned and chosen, three countdowns, the rating prompt),
// the setup of the game being prepared, and the level table. It also announces every change through
// its callback lists, which the screens, seats and cards subscribe to.
//
// The profile belongs to the world (World::instance): a new world starts it fresh. It keeps no copy of
// a stored value: every read and write goes to the current world's preference store at once (each
// write is on disk when it returns). A world without a store reads as a fresh profile and forgets
// writes. Properties read with no argument and write with one.
//
// Countdowns are stored as moment texts: the seconds from 1 January 2010, 00:00 on the local clock to
// the moment the countdown ends, as decimal text. Reading one gives the whole seconds left, never
// below 0 and never above the countdown's full length (a clock moved back must not block the bonus for
// hours); a text that does not read as a number counts as over.
class PlayerInfo : public platform::Object {
  public:
    // Keys of the store: the whole persistent format of the profile.
    static constexpr const char* kKeyCoin = "COIN";
    static constexpr const char* kKeyLevel = "LEVEL";
    static constexpr const char* kKeyExp = "CURRENT_EXP";
    static constexpr const char* kKeyMaxGold = "max_gold";
    static constexpr const char* kKeyMaxPoint = "max_point";
    static constexpr const char* kKeyTotalGame = "total_game";
    static constexpr const char* kKeyGameWin = "game_win";
    static constexpr const char* kKeyMatchPoint = "MatchPoint";
    static constexpr const char* kKeyPlayerName = "PlayerName";
    static constexpr const char* kKeyAvatarPath = "avatar_path";
    static constexpr const char* kKeyCanRate = "CanRate";
    static constexpr const char* kKeyTimeBonus = "TimeBonus";
    static constexpr const char* kKeyTimeInterstitialAds = "TimeInterstitialAds";
    static constexpr const char* kKeyTimeVideoAds = "TimeVideoAds";
    // 1 while the table shows the button that lays the hand out in its best arrangement; off by default.
    static constexpr const char* kKeyShowBestArrangement = "ShowBestArrangement";

    static constexpr int kDefaultCoin = 1000;
    static constexpr int kDefaultMatchPoint = 100;
    static constexpr const char* kDefaultPlayerName = "Player";
    static constexpr const char* kDefaultAvatarPath = "Sprites/Avatar/img_avatar_1";
    static constexpr int kItemCount = 5;
    // The bonus countdown, and the advertisement countdowns' lengths before any remote fetch succeeded
    // (the remote settings' in-app defaults), which bound what a stored countdown can have left.
    static constexpr int kBonusSeconds = 3600;
    static constexpr int kDefaultInterstitialSeconds = 100;
    static constexpr int kDefaultVideoSeconds = 10;
    // No screen grants it: a rewarded video pays what the advertising network reports.
    static constexpr int CoinRewardedVideo = 300;

    // "unlock_BG_3", "choose_CARD_FACE_5".
    static std::string unlockKey(TypeItem type, int index);
    static std::string chooseKey(TypeItem type, int index);

    PlayerInfo();  // reads nothing: the level table on first use, the store on every access

    // The current world's profile, made on first use; nullptr without a world.
    static PlayerInfo* Instance();

    // Announcements, in the orders the operations below give.
    platform::Event<int> OnChangeMatchPoint;      // the new target
    platform::Event<int> OnChangeCoin;            // the new balance
    platform::Event<int> OnChangeLevel;           // the new level
    platform::Event<int> OnChangeExp;             // the new experience within the level
    platform::Event<bool> OnChangeVolumn;         // the sound switch
    platform::Event<std::string> OnChangeAvatar;  // the new avatar's resource path
    platform::Event<TypeItem, int> OnUnlockItem;
    platform::Event<TypeItem, int> OnChooseItem;
    platform::Event<> OnChangePlayerInfo;               // balance, experience or level, statistics or name
    platform::Event<bool> OnChangeShowBestArrangement;  // the best-arrangement switch

    // The origin of every countdown: 1 January 2010, 00:00:00 on the local clock.
    const std::chrono::local_seconds mDateTimeOrigin;

    // The setup of the next game; not stored.
    GameType PlayerInPlayGameType = GameType::KNOCK_GIN;
    int PlayerInGameCoinBet = 0;
    int CurrentMinBet = 0;
    int CurrentMaxBet = 0;

    int Coin() const;
    int Level() const;
    int Exp() const;
    // Experience over the current level's step; above 1 when a surplus was carried over.
    float RateExp() const;
    int TotalGame() const;
    int GameWin() const;
    int MaxPoint() const;
    void MaxPoint(int point);  // kept only when above the stored best; no announcement
    // The highest balance ever held; the first read on a profile without one stores the balance.
    int MaxGold();
    int MatchPoint() const;
    void MatchPoint(int matchPoint);  // then OnChangeMatchPoint with the value read back
    std::string PlayerName() const;
    void PlayerName(std::string_view name);  // then OnChangePlayerInfo
    std::string AvatarPath() const;
    void AvatarPath(std::string_view path);  // then OnChangeAvatar
    bool CanRateApp() const;
    void CanRateApp(bool canRate);
    bool ShowBestArrangement() const;
    void ShowBestArrangement(bool isShown);  // then OnChangeShowBestArrangement with the value read back
    // Whole seconds left on the countdowns.
    int TimeCountDownBonus() const;
    float TimeCountDownInterstitial() const;
    float TimeCountDownVideo() const;  // no screen reads it

    // Balance changes are not bounded: callers check affordability first.
    void addCoin(int value);   // raises the highest balance; then OnChangePlayerInfo, OnChangeCoin
    void minusCoin(int coin);  // then OnChangeCoin, OnChangePlayerInfo
    // At most one level up per call; the surplus stays as the new level's experience.
    void addExp(int exp);
    void addGamePlay();
    void addGameWin();
    // The stakes of a level; levels beyond the table use its last row.
    int getMinBet(int level) const;
    int getMaxbet(int level) const;
    // The price of item number index, the same for every kind: 2000, 5000, 7000, 10000; 0 for the rest.
    static int getCost(int index);
    bool isUnlock(TypeItem type, int index) const;  // item 1 is always owned
    // Asking about item 1 of a kind that has no choice yet chooses it first.
    bool isChoose(TypeItem type, int index);
    void unlockItem(TypeItem type, int index);  // deducts no gold; then OnUnlockItem
    void chooseItem(TypeItem type, int index);  // exactly one of the kind; then OnChooseItem
    void changeSound(bool isOn);                // only announces: the sound manager keeps the volume

    void resetCountDownBonus();            // 3600 seconds
    void resetCountDownInterstitialAds();  // the remote "admob_interstitial" seconds (0 before a fetch)
    void resetCountDownVideoAds();         // the remote "admob_video_rewarded" seconds (0 before a fetch)

    // Where the advertisement countdowns' lengths come from (held weakly); without one they are 0.
    void setAdIntervalSource(AdIntervalSource* source) { mAdIntervals = source; }

    // Seconds from the origin to now on the world's wall clock, read locally, with the fraction.
    double secondsSinceOrigin() const;
    // The level table in use, read from "Json/LevelConfig" on first use; a missing or unusable one is
    // logged once and the built-in copy of the packaged rows is used.
    const JSObjLevelConfig& LevelConfig() const;

  private:
    // The current world's store, or nullptr.
    static platform::Preferences* store();
    const JSObjLevelConfigItem& levelRow(int level) const;
    int readInt(const char* key, int defaultValue) const;
    void writeInt(const std::string& key, int value);
    void startCountDown(const char* key, double seconds);
    // Whole seconds left on a countdown, 0 ... fullLength.
    int secondsLeft(const char* key, std::int64_t fullLength) const;
    std::int64_t interstitialLength() const;
    std::int64_t videoLength() const;

    platform::Ref<AdIntervalSource> mAdIntervals;
    // The level table's text as read ("" when it was missing) and the table in use, once read.
    mutable std::string mJsonLevelConfig;
    mutable JSObjLevelConfig mObjLvConfig;
    mutable bool mLevelConfigRead = false;
};

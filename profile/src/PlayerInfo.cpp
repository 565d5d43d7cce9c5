/*
 * Reads and writes the player's profile straight through the current world's preferences, so apart
 * from the level table the values here are looked up again on every call. Without a store the
 * readers fall back to defaults and the writes are dropped, yet the change events still go out.
 * Methods that change a value store it first and raise their events afterwards, so a handler that
 * reads the profile back sees the new state. Experience and stakes depend on the level table,
 * which is loaded at the first lookup and kept from then on.
 */
#include "profile/PlayerInfo.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/World.h"

using platform::Preferences;
using platform::World;

namespace {
constexpr const char* kClass = "PlayerInfo";

// Both saved key families share this form: prefix, type name, underscore, item number, so item 3
// ends in "_3". Changing it would orphan the choices and unlocks already stored.
std::string itemKey(std::string_view prefix, TypeItem type, int index) {
    return std::string(prefix) + std::string(typeItemName(type)) + "_" + std::to_string(index);
}
}  // namespace

// Looked up afresh for each access, so no pointer outlives a change of world. Callers must handle
// null.
Preferences* PlayerInfo::store() {
    World* world = World::current();
    return world ? world->preferences() : nullptr;
}

std::string PlayerInfo::unlockKey(TypeItem type, int index) {
    return itemKey("unlock_", type, index);
}

std::string PlayerInfo::chooseKey(TypeItem type, int index) {
    return itemKey("choose_", type, index);
}

// The origin is midnight on 1 January 2010 in local time. Countdown ends are stored as seconds
// from it, so moving it would shift the ones already saved.
PlayerInfo::PlayerInfo()
    : mDateTimeOrigin(std::chrono::local_days{std::chrono::year{2010} / std::chrono::January / 1}) {}

// The flag is set before the load is tried, so a missing or broken file is reported once and not
// read again. Whichever way it ends, the table holds at least kRowsRead rows, which the row
// lookups rely on.
const JSObjLevelConfig& PlayerInfo::LevelConfig() const {
    if (mLevelConfigRead) return mObjLvConfig;
    mLevelConfigRead = true;
    World* world = World::current();
    std::optional<std::string> text;
    if (world && world->resources().exists(JSObjLevelConfig::kResourcePath, {".json"}))
        text = world->resources().loadText(JSObjLevelConfig::kResourcePath);
    // A missing or broken table is a fault of the packaged data; the game still plays, on the built-in
    // copy of the same rows, instead of failing at the first stake it looks up.
    if (!text) {
        platform::log::error(platform::log::message(kClass, "LevelConfig",
                                                    std::string("Could not find \"") +
                                                        JSObjLevelConfig::kResourcePath +
                                                        "\"; the built-in level table is used"));
        mObjLvConfig = JSObjLevelConfig::builtIn();
        return mObjLvConfig;
    }
    mJsonLevelConfig = *text;
    // A failed read leaves its target untouched, so the built-in rows have to be assigned here.
    if (!JSObjLevelConfig::read(mJsonLevelConfig, mObjLvConfig)) mObjLvConfig = JSObjLevelConfig::builtIn();
    return mObjLvConfig;
}

PlayerInfo* PlayerInfo::Instance() {
    World* world = World::current();
    return world ? &world->instance<PlayerInfo>() : nullptr;
}

// ---- the store --------------------------------------------------------------------------------------

int PlayerInfo::readInt(const char* key, int defaultValue) const {
    const Preferences* preferences = store();
    return preferences ? preferences->getInt(key, defaultValue) : defaultValue;
}

void PlayerInfo::writeInt(const std::string& key, int value) {
    if (Preferences* preferences = store()) preferences->setInt(key, value);
}

int PlayerInfo::Coin() const {
    return readInt(kKeyCoin, kDefaultCoin);
}

int PlayerInfo::Level() const {
    return readInt(kKeyLevel, 1);
}

int PlayerInfo::Exp() const {
    return readInt(kKeyExp, 0);
}

// The divisor is above zero because the table check rejects rows that need no experience. With the
// built-in rows, 50 experience at level 1 gives 50 / 100 = 0.5.
float PlayerInfo::RateExp() const {
    return static_cast<float>(Exp()) / static_cast<float>(levelRow(Level()).exp_next);
}

int PlayerInfo::TotalGame() const {
    return readInt(kKeyTotalGame, 0);
}

int PlayerInfo::GameWin() const {
    return readInt(kKeyGameWin, 0);
}

int PlayerInfo::MaxPoint() const {
    return readInt(kKeyMaxPoint, 0);
}

// The record can only rise: a point equal to or below the stored one writes nothing.
void PlayerInfo::MaxPoint(int point) {
    if (point > MaxPoint()) writeInt(kKeyMaxPoint, point);
}

// A stored 0 means no record yet. The first call then seeds it with the current balance, which is
// why this reader is not const.
int PlayerInfo::MaxGold() {
    int stored = readInt(kKeyMaxGold, 0);
    if (stored != 0) return stored;
    int balance = Coin();
    writeInt(kKeyMaxGold, balance);
    return balance;
}

int PlayerInfo::MatchPoint() const {
    return readInt(kKeyMatchPoint, kDefaultMatchPoint);
}

void PlayerInfo::MatchPoint(int matchPoint) {
    writeInt(kKeyMatchPoint, matchPoint);
    // The event carries the value read back, so without a store listeners get the default and not
    // the argument.
    OnChangeMatchPoint(MatchPoint());
}

std::string PlayerInfo::PlayerName() const {
    const Preferences* preferences = store();
    return preferences ? preferences->getString(kKeyPlayerName, kDefaultPlayerName) : kDefaultPlayerName;
}

void PlayerInfo::PlayerName(std::string_view name) {
    if (Preferences* preferences = store()) preferences->setString(kKeyPlayerName, name);
    OnChangePlayerInfo();
}

std::string PlayerInfo::AvatarPath() const {
    const Preferences* preferences = store();
    return preferences ? preferences->getString(kKeyAvatarPath, kDefaultAvatarPath) : kDefaultAvatarPath;
}

void PlayerInfo::AvatarPath(std::string_view path) {
    if (Preferences* preferences = store()) preferences->setString(kKeyAvatarPath, path);
    OnChangeAvatar(std::string(path));
}

bool PlayerInfo::CanRateApp() const {
    return readInt(kKeyCanRate, 1) == 1;
}

void PlayerInfo::CanRateApp(bool canRate) {
    writeInt(kKeyCanRate, canRate ? 1 : 0);
}

bool PlayerInfo::ShowBestArrangement() const {
    return readInt(kKeyShowBestArrangement, 0) == 1;
}

void PlayerInfo::ShowBestArrangement(bool isShown) {
    writeInt(kKeyShowBestArrangement, isShown ? 1 : 0);
    OnChangeShowBestArrangement(ShowBestArrangement());
}

// ---- operations -------------------------------------------------------------------------------------

void PlayerInfo::addCoin(int value) {
    int balance = Coin() + value;
    writeInt(kKeyCoin, balance);
    // The new balance is already stored, so a first MaxGold() call seeds the record with it. Going
    // from 1000 to 1500 with no record stores 1500 there, and the comparison then finds nothing
    // more to write.
    if (balance > MaxGold()) writeInt(kKeyMaxGold, balance);
    OnChangePlayerInfo();
    OnChangeCoin(balance);
}

void PlayerInfo::minusCoin(int coin) {
    int balance = Coin() - coin;
    writeInt(kKeyCoin, balance);
    OnChangeCoin(balance);
    OnChangePlayerInfo();
}

void PlayerInfo::addExp(int exp) {
    platform::log::info(" add exp " + std::to_string(exp));
    const int level = Level();
    const int expNext = levelRow(level).exp_next;
    const int total = Exp() + exp;
    // Reaching the threshold exactly is enough to go up. With the built-in rows, level 1 needs
    // 100: 80 plus 50 makes 130, which gives level 2 with 30 experience.
    if (total < expNext) {
        writeInt(kKeyExp, total);
        OnChangeExp(total);
    } else {
        // One level per call, whatever the surplus: it stays as the new level's experience.
        writeInt(kKeyLevel, level + 1);
        writeInt(kKeyExp, total - expNext);
        // Both values are stored before either event, so a level handler that reads Exp() does not
        // see the old level's total.
        OnChangeLevel(level + 1);
        OnChangeExp(total - expNext);
    }
    OnChangePlayerInfo();
}

void PlayerInfo::addGamePlay() {
    writeInt(kKeyTotalGame, TotalGame() + 1);
    OnChangePlayerInfo();
}

void PlayerInfo::addGameWin() {
    writeInt(kKeyGameWin, GameWin() + 1);
    OnChangePlayerInfo();
}

const JSObjLevelConfigItem& PlayerInfo::levelRow(int level) const {
    // Levels beyond the 32nd keep its row.
    int row = std::clamp(level, 1, JSObjLevelConfig::kRowsRead) - 1;
    return LevelConfig().level[static_cast<size_t>(row)];
}

// The loaded table has rows, so the upper bound of the clamp is not below the lower one. With 32
// rows, level 0 reads row 0 and level 40 reads row 31.
int PlayerInfo::getMinBet(int level) const {
    // The stakes read the whole table; levels beyond it keep its last row.
    const auto& rows = LevelConfig().level;
    return rows[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(rows.size()) - 1))].min_bet;
}

int PlayerInfo::getMaxbet(int level) const {
    const auto& rows = LevelConfig().level;
    return rows[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(rows.size()) - 1))].max_bet;
}

// Item 1 is free, as isUnlock counts it as owned, and an unknown index also costs 0.
int PlayerInfo::getCost(int index) {
    switch (index) {
        case 2:
            return 2000;
        case 3:
            return 5000;
        case 4:
            return 7000;
        case 5:
            return 10000;
        default:
            return 0;
    }
}

bool PlayerInfo::isUnlock(TypeItem type, int index) const {
    return index == 1 || readInt(unlockKey(type, index).c_str(), 0) == 1;
}

bool PlayerInfo::isChoose(TypeItem type, int index) {
    Preferences* preferences = store();
    // Without a store the profile is a fresh one whose first choice has been made.
    if (!preferences) return index == 1;
    // Asking about item 1 on a profile with no saved choice makes item 1 the choice. Once
    // chooseItem has run, the key for item 1 exists, so a later question does not overwrite the
    // player's pick.
    if (index == 1 && !preferences->hasKey(chooseKey(type, 1))) {
        for (int item = 1; item <= kItemCount; ++item)
            preferences->setInt(chooseKey(type, item), 0);
        preferences->setInt(chooseKey(type, 1), 1);
    }
    return preferences->getInt(chooseKey(type, index), 0) == 1;
}

// No gold is taken here; paying the cost is a separate step for the caller.
void PlayerInfo::unlockItem(TypeItem type, int index) {
    writeInt(unlockKey(type, index), 1);
    OnUnlockItem(type, index);
}

void PlayerInfo::chooseItem(TypeItem type, int index) {
    // The new choice is stored before the others are cleared, so a run stopped half-way still finds a
    // chosen item (readers take the first one).
    writeInt(chooseKey(type, index), 1);
    for (int item = 1; item <= kItemCount; ++item)
        if (item != index) writeInt(chooseKey(type, item), 0);
    OnChooseItem(type, index);
}

// Nothing is stored: the setting is only passed on to the listeners.
void PlayerInfo::changeSound(bool isOn) {
    OnChangeVolumn(isOn);
}

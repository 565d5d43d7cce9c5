#include "profile/JSObjLevelConfig.h"

#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
// Why the table cannot be used, or "" when it can.
std::string fault(const JSObjLevelConfig& config) {
    if (config.level.size() < static_cast<size_t>(JSObjLevelConfig::kRowsRead))
        return "it has " + std::to_string(config.level.size()) + " rows, at least " +
               std::to_string(JSObjLevelConfig::kRowsRead) + " are needed";
    for (size_t i = 0; i < config.level.size(); ++i) {
        const JSObjLevelConfigItem& row = config.level[i];
        const std::string level = "level " + std::to_string(i + 1);
        if (row.exp_next <= 0) return level + " needs more than 0 experience to leave";
        if (row.min_bet < 0 || row.min_bet > row.max_bet)
            return level + " has no stake between min_bet and max_bet";
    }
    return {};
}
}  // namespace

const JSObjLevelConfig& JSObjLevelConfig::builtIn() {
    // The same rows as assets/Json/LevelConfig.json (a test compares them): the experience step grows
    // by 50 and 10 per level squared, the lowest stake by 12% a level (in tens), the highest is five
    // times the lowest. A new player (1000 gold) can always afford the first level's stakes.
    static const JSObjLevelConfig table{{
        {100, 100, 500},     {160, 110, 550},     {240, 130, 650},      {340, 140, 700},
        {460, 160, 800},     {600, 180, 900},     {760, 200, 1000},     {940, 220, 1100},
        {1140, 250, 1250},   {1360, 280, 1400},   {1600, 310, 1550},    {1860, 350, 1750},
        {2140, 390, 1950},   {2440, 440, 2200},   {2760, 490, 2450},    {3100, 550, 2750},
        {3460, 610, 3050},   {3840, 690, 3450},   {4240, 770, 3850},    {4660, 860, 4300},
        {5100, 960, 4800},   {5560, 1080, 5400},  {6040, 1210, 6050},   {6540, 1360, 6800},
        {7060, 1520, 7600},  {7600, 1700, 8500},  {8160, 1900, 9500},   {8740, 2130, 10650},
        {9340, 2390, 11950}, {9960, 2670, 13350}, {10600, 3000, 15000}, {11260, 3360, 16800},
    }};
    return table;
}

bool JSObjLevelConfig::read(std::string_view text, JSObjLevelConfig& config) {
    constexpr std::string_view what = "the level table \"Json/LevelConfig\" (the built-in table is used)";
    JSObjLevelConfig parsed;
    if (!platform::readRecord(text, parsed, what)) return false;
    if (std::string reason = fault(parsed); !reason.empty()) {
        platform::logRecordError(what, reason);
        return false;
    }
    config = std::move(parsed);
    return true;
}

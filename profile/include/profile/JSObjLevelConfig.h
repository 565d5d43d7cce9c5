#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One row of the level table: row i (from 0) describes level i + 1.
struct JSObjLevelConfigItem {
    int exp_next = 0;  // experience needed to leave this level
    int min_bet = 0;   // lowest stake at this level
    int max_bet = 0;   // highest stake at this level

    bool operator==(const JSObjLevelConfigItem&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(JSObjLevelConfigItem, exp_next, min_bet, max_bet)
};

// The level table, "Json/LevelConfig": {"level": [{"exp_next": …, "min_bet": …, "max_bet": …}, …]}.
struct JSObjLevelConfig {
    // The experience rule reads rows 1 to 32 only; levels above use the 32nd.
    static constexpr int kRowsRead = 32;
    static constexpr const char* kResourcePath = "Json/LevelConfig";

    std::vector<JSObjLevelConfigItem> level;

    // The packaged table's values, used when the resource is missing or unusable.
    static const JSObjLevelConfig& builtIn();
    // Parses the table. False, with one error logged and `config` left alone, for malformed text or a
    // table the profile cannot work with (fewer than 32 rows, experience steps of 0 or less, stakes
    // below 0 or a lowest stake above the highest).
    static bool read(std::string_view text, JSObjLevelConfig& config);

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(JSObjLevelConfig, level)
};

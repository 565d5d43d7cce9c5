/*
 * Adds to the table the one rule component that matches the game type and hands it back as a
 * BaseGameRule.
 */
#include "GameRuleFactory.h"

#include "BigGin.h"
#include "KnockGin.h"
#include "OkLaHoMa.h"
#include "StraightGin.h"
#include "platform/GameObject.h"

BaseGameRule* addGameRule(platform::GameObject& table, GameType type) {
    switch (type) {
        case GameType::KNOCK_GIN:
            return table.addComponent<KnockGin>();
        case GameType::STRAIGHT_GIN:
            return table.addComponent<StraightGin>();
        case GameType::BIG_GIN:
            return table.addComponent<BigGin>();
        case GameType::OKLAHOMA:
            return table.addComponent<OkLaHoMa>();
    }
    // A type outside the cases above adds nothing to the table and gives null.
    return nullptr;
}

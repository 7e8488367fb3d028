// A character's values as the intermission shows them: the unit status of
// its progress record with the training added, never a battle's changes.
#pragma once

#include "database/chara_status.h"
#include "database/fund_stats.h"
#include "database/stat_level_cost.h"

namespace QLN {

class CPartyStatus : public CUnitStatus {
public:
    int GetStrength() const override { return fund.strength + trainedGains.strength; }
    int GetMagic() const override { return fund.magic + trainedGains.magic; }
    int GetHit() const override { return fund.hit + trainedGains.hit; }
    int GetAvoid() const override { return fund.avoid + trainedGains.avoid; }
    int GetDefence() const override { return fund.defence + trainedGains.defence; }
    int GetSkill() const override { return fund.skill + trainedGains.skill; }
    // SP is not trained.
    int GetSp() const override { return fund.sp; }
    int GetHp() const override { return StatLevelValue(battle.hp, upgradeLevels.hp, StatLevelHp) + battleGains.hp; }
    int GetEn() const override { return StatLevelValue(battle.en, upgradeLevels.en, StatLevelEn) + battleGains.en; }
    int GetTough() const override
    {
        return StatLevelValue(battle.tough, upgradeLevels.tough, StatLevelTough) + battleGains.tough;
    }
    int GetQuick() const override
    {
        return StatLevelValue(battle.quick, upgradeLevels.quick, StatLevelQuick) + battleGains.quick;
    }
    int GetMove() const override { return battle.move + battleGains.move; }
    int GetJump() const override { return battle.jump + battleGains.jump; }

    // Flat additions to the six battle values; nothing fills them yet.
    CBattleStats battleGains;
    // A spare value of the record: 0, and nothing reads or writes it.
    int spare = 0;
};

} // namespace QLN

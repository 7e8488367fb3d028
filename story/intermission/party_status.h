// A character's values as the intermission shows them: the unit status of
// its progress record with the training added, never a battle's changes.
#pragma once

#include <cstdint>

#include "database/chara_status.h"
#include "database/fund_stats.h"

namespace QLN {

class CPartyStatus : public CUnitStatus {
public:
    // The first entry of each stat's training table: the percentage of the
    // base that one training level adds.
    static constexpr int HpPercentPerLevel = 5;
    static constexpr int EnPercentPerLevel = 10;
    static constexpr int ToughPercentPerLevel = 5;
    static constexpr int QuickPercentPerLevel = 5;

    int GetStrength() const override { return fund.strength + trainedGains.strength; }
    int GetMagic() const override { return fund.magic + trainedGains.magic; }
    int GetHit() const override { return fund.hit + trainedGains.hit; }
    int GetAvoid() const override { return fund.avoid + trainedGains.avoid; }
    int GetDefence() const override { return fund.defence + trainedGains.defence; }
    int GetSkill() const override { return fund.skill + trainedGains.skill; }
    // SP is not trained.
    int GetSp() const override { return fund.sp; }
    int GetHp() const override { return Trained(battle.hp, upgradeLevels.hp, HpPercentPerLevel) + battleGains.hp; }
    int GetEn() const override { return Trained(battle.en, upgradeLevels.en, EnPercentPerLevel) + battleGains.en; }
    int GetTough() const override
    {
        return Trained(battle.tough, upgradeLevels.tough, ToughPercentPerLevel) + battleGains.tough;
    }
    int GetQuick() const override
    {
        return Trained(battle.quick, upgradeLevels.quick, QuickPercentPerLevel) + battleGains.quick;
    }
    int GetMove() const override { return battle.move + battleGains.move; }
    int GetJump() const override { return battle.jump + battleGains.jump; }

    // Flat additions to the six battle values; nothing fills them yet.
    CBattleStats battleGains;

private:
    // Wide arithmetic: the bases come from data files.
    static int Trained(int base, int level, int percentPerLevel)
    {
        return SaturatedSum(base, static_cast<int64_t>(level) * base * percentPerLevel / 100);
    }
};

} // namespace QLN

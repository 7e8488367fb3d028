// What the weapon windows show of a weapon record. The records belong to
// the game database, which the framework cannot see; the owners of the
// windows hand the fills these facts of the record, named as the record
// names them.
#pragma once

#include <array>
#include <string>

namespace QLN {

struct WeaponFacts {
    // The weapon file's kind numbers.
    enum Kind {
        KindFight = 0,
        KindMagic = 1,
        KindFightCollab = 2,
        KindMagicCollab = 3,
        KindFightMap = 4,
        KindMagicMap = 5,
        KindStatus = 6,
        KindCondition = 7,
        KindCure = 8,
        KindRefill = 9,
    };
    // The support boosts in the record's order: strength, magic, hit,
    // avoid, defence, skill, SP.
    static constexpr int BoostCount = 7;

    std::string name;   // Shift-JIS
    int kind = KindFight;
    // The attribute flags p, m and t.
    bool usableAfterMove = false;
    bool magic = false;
    bool arrow = false;
    int attack = 0;
    int minRange = 1;
    int maxRange = 1;
    int height = 1;
    int hitCorrection = 0;
    int criticalCorrection = 0;
    int enCost = 0;
    int ammunition = 0;   // 0: the weapon uses none
    int moraleNeeded = 0;
    std::array<int, BoostCount> supportBoosts{};
    int moraleBonus = 0;
};

} // namespace QLN

// CChara: one character record of the character file (its faces, symbols,
// music, base values, talents, weapons) and CCharaGrowthRecord, what the
// character learns by level; and how both go into a unit status.
#pragma once

#include <array>
#include <climits>
#include <vector>

#include "database/chara_status.h"
#include "database/fund_stats.h"
#include "database/id_value.h"

namespace QLN {

// A spirit command learned at a level; the default is never learned.
struct CGrowthSpirit {
    int learnLevel = INT_MAX;
    CIdValue spirit; // (spirit id, SP cost)
};

// An ability level reached at a level.
struct CGrowthAbility {
    int learnLevel = 0;
    CIdValue ability; // (ability id, ability level)
};

class CCharaGrowthRecord {
public:
    // Keeps the list sorted by learn level; equal levels keep their order.
    void AddAbility(int learnLevel, const CIdValue& ability);

    std::array<CGrowthSpirit, SpiritSlotCount> spiritSlots; // by ascending learn level
    std::vector<CGrowthAbility> abilities;
};

class CChara {
public:
    // The record's ids, values, talents and skill levels into the status;
    // its weapon list too unless `keepLists` is set.
    void CopyToUnit(CUnitStatus& status, bool keepLists) const;
    // The spirit slots and ability levels learned above `fromLevel` up to
    // the status's level; a higher level the unit holds (trained) stays.
    void ApplyGrowthRecord(CUnitStatus& status, int fromLevel) const;

    int faceId = 0;
    int mapSymbolId = 0;
    int demoSymbolId = 0;
    int demoMessageId = 0;
    int bgmId = -1;
    int nature = 0;
    int penalty = 0;
    int fp = 0;
    int growthType = 0;
    CFundStats fund;
    CBattleStats battle;
    std::vector<CIdValue> talents; // (ability id, level) in file order
    std::array<int, SkillLevelCount> skillLevels{};
    std::vector<int> weaponIds;
    int weaponCostRank = 0;
    int itemCount = 0;
    CCharaGrowthRecord growth;
};

} // namespace QLN

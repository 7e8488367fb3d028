// Character records: the ordered ability list of the growth record, the copy
// into a unit status and the growth applied by level.
#include "database/chara.h"

#include <algorithm>

namespace QLN {

void CCharaGrowthRecord::AddAbility(int learnLevel, const CIdValue& ability)
{
    // upper_bound returns the first entry with a higher learn level, so an equal level goes after
    // its peers; inserting 5 into levels 1,5,5,9 puts it before the 9.
    const auto after = std::upper_bound(abilities.begin(), abilities.end(), learnLevel,
                                        [](int level, const CGrowthAbility& entry) { return level < entry.learnLevel; });
    abilities.insert(after, CGrowthAbility{learnLevel, ability});
}

void CChara::CopyToUnit(CUnitStatus& status, bool keepLists) const
{
    status.faceId = faceId;
    status.mapSymbolId = mapSymbolId;
    status.demoSymbolId = demoSymbolId;
    status.demoMessageId = demoMessageId;
    status.bgmId = bgmId;
    status.nature = nature;
    status.growthType = growthType;
    status.penalty = penalty;
    status.fp = fp;
    status.fund = fund;
    status.battle = battle;
    status.talents = talents;
    status.skillLevels = skillLevels;
    // SetupUnit sets keepLists when fromLevel is below 0, which leaves the weapon list already in
    // the status.
    if (!keepLists) status.weaponIds = weaponIds;
    status.weaponCost = weaponCostRank;
    status.itemCount = itemCount;
}

void CChara::ApplyGrowthRecord(CUnitStatus& status, int fromLevel) const
{
    for (int slot = 0; slot < SpiritSlotCount; ++slot) {
        const CGrowthSpirit& learned = growth.spiritSlots[slot];
        // The break relies on the slots being sorted by ascending learn level; an unset slot keeps
        // INT_MAX and so ends the loop.
        if (learned.learnLevel > status.level) break;
        // Only slots learned above fromLevel are written: a level-up from 5 to 8 sets the slots
        // learned at levels 6 to 8.
        if (fromLevel < learned.learnLevel) status.spiritSlots[slot] = learned.spirit;
    }
    for (const CGrowthAbility& learned : growth.abilities) {
        if (learned.learnLevel > status.level) break;
        // RaiseTalentLevel keeps a higher level the status already holds; the break relies on
        // AddAbility's sorted order.
        if (fromLevel < learned.learnLevel) status.RaiseTalentLevel(learned.ability.id, learned.ability.value);
    }
}

} // namespace QLN

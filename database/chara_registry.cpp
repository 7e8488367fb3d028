// The character registry: lookups and the unit set-up by level and from a
// progress record.
#include "database/chara_registry.h"

namespace QLN {

void CCharaRegistry::Clear()
{
    charas.clear();
    // Only the entries are emptied; the fifteen tables stay, so FindGrowthTable still answers for
    // types 0 to 14.
    for (CGrowthTable& table : growthTables) table.entries.clear();
}

const CChara* CCharaRegistry::Find(int characterId) const
{
    const auto found = charas.find(characterId);
    return found != charas.end() ? &found->second : nullptr;
}

const CGrowthTable* CCharaRegistry::FindGrowthTable(int growthType) const
{
    // A growth type out of range gives null, and SetupUnit then fails just as it does for an
    // unknown id.
    if (growthType < 0 || growthType >= GrowthTypeCount) return nullptr;
    return &growthTables[growthType];
}

bool CCharaRegistry::SetupUnit(CUnitStatus& status, int characterId, const CCharaProgress& progress, int fromLevel) const
{
    const CChara* chara = Find(characterId);
    const CGrowthTable* growth = chara ? FindGrowthTable(chara->growthType) : nullptr;
    // This is checked before anything is written, so a failure leaves the status untouched.
    if (!growth) return false;
    // A fromLevel of 0 builds the unit fresh and copies the weapon list; -1 builds it fresh but
    // keeps the status's weapon list.
    if (fromLevel < 1) {
        status.characterId = characterId;
        chara->CopyToUnit(status, fromLevel < 0);
        progress.ApplyTrainingTo(status);
    }
    // On a level-up, such as fromLevel 5, the record and training are not applied again; only
    // growth above level 5 is added.
    chara->ApplyGrowthRecord(status, fromLevel);
    growth->Apply(status, fromLevel);
    return true;
}

bool CCharaRegistry::SetupUnitFromProgress(CUnitStatus& status, int characterId, const CCharaProgress& progress) const
{
    const CChara* chara = Find(characterId);
    const CGrowthTable* growth = chara ? FindGrowthTable(chara->growthType) : nullptr;
    if (!growth) return false;
    status.characterId = characterId;
    chara->CopyToUnit(status, false);
    progress.CopyToUnit(status);
    // Growth is applied from level 0 up to the level that progress.CopyToUnit has just put in the
    // status.
    chara->ApplyGrowthRecord(status, 0);
    growth->ApplyFromZero(status, 0);
    return true;
}

} // namespace QLN

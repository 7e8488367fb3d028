// CCharaRegistry: every character record by id and the fifteen growth
// tables, filled once from the character and growth files; and the set-up
// of a unit status from a character, its progress and its growth.
#pragma once

#include <array>
#include <map>
#include <string>

#include "database/chara.h"
#include "database/chara_progress.h"
#include "database/chara_status.h"
#include "database/growth_table.h"

namespace QLN {

inline constexpr int GrowthTypeCount = 15;

class CCharaRegistry {
public:
    void Clear();
    // The record of the id, null when the id was never registered.
    const CChara* Find(int characterId) const;
    // The table of a growth type 0..14, null for any other number.
    const CGrowthTable* FindGrowthTable(int growthType) const;

    // Builds or levels up a unit: from level 0 (or below, which keeps the
    // status's weapon list) the record and the progress's training go in
    // first; then every spirit slot, ability and growth entry above
    // `fromLevel` up to the status's level. A level-up passes the old level.
    // An unknown id answers false and leaves the status as it was.
    bool SetupUnit(CUnitStatus& status, int characterId, const CCharaProgress& progress, int fromLevel) const;
    // Builds a unit for the intermission screens: the record, the progress
    // kept as it is (CCharaProgress::CopyToUnit), then all growth from level 0.
    // An unknown id answers false and leaves the status as it was.
    bool SetupUnitFromProgress(CUnitStatus& status, int characterId, const CCharaProgress& progress) const;

    std::map<int, CChara> charas; // by character id; an unknown name's characters land under -1
    std::array<CGrowthTable, GrowthTypeCount> growthTables;
};

// Read the character file and the growth file into the registry. Names
// resolve through FaceNames, CharaIdNames, WeaponIdNames, BgmNames and the
// configuration table, so those are loaded first; a name they lack gives -1
// and is said with its line. A faulty file keeps what was complete before
// the fault.
void LoadCharaFile(CCharaRegistry& registry, const std::string& fileName);
void LoadGrowthFile(CCharaRegistry& registry, const std::string& fileName);

} // namespace QLN

// CCharaProgress: the part of a character that outlives a battle (level,
// experience, kills, training, trained abilities, held items), its save
// layout, and its transfers to and from a unit status.
#pragma once

#include <vector>

#include "database/chara_status.h"
#include "database/fund_stats.h"
#include "database/id_value.h"

namespace QLN {

// Weapon upgrades and the battle training levels run from 0 to this.
inline constexpr int MaxUpgradeLevel = 10;

class CCharaProgress : public CSerializable {
public:
    // Saves hold the record field by field; loading reads the lists into
    // fresh pairs. Upgrade levels outside 0..10 fail the load.
    void Serialize(CSerializerBase& serializer) override;
    // Whether the weapon upgrade level and the six training levels lie in
    // 0..10, the range the training screens give them.
    bool HasValidLevels() const;

    // Level, experience and kills go to the status; the held items are
    // appended to its item list.
    void ApplyLevelTo(CUnitStatus& status) const;
    // ApplyLevelTo, then the trained gains added (capped) and the upgrade
    // levels turned into HP, EN, toughness and quickness, then the trained
    // abilities set in the status's ability level list.
    void ApplyTrainingTo(CUnitStatus& status) const;
    // ApplyLevelTo, then the training kept in the status as it is, for the
    // intermission screens, and the trained abilities in its trained list.
    void CopyToUnit(CUnitStatus& status) const;
    // Level, experience and kills from the status; the held items dropped.
    void TakeLevelFromUnit(const CUnitStatus& status);
    // Level, experience and kills from the status, and its held items.
    void TakeFromUnit(const CUnitStatus& status);
    // The training the intermission screens left in the status (as
    // CopyToUnit stored it), its trained abilities and its held items.
    void TakeTrainingFromUnit(const CUnitStatus& status);

    int characterId = -1;
    int level = 1;
    int experience = 500;
    int kills = 0;
    CFundStats trainedGains;
    CBattleStats upgradeLevels;
    int weaponUpgradeLevel = 0;
    std::vector<CIdValue> trainedAbilities; // (ability id, level) in order of entry
    std::vector<CIdValue> items;            // (item id, slot number) in order of entry
};

} // namespace QLN

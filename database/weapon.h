// CWeapon: one record of the weapon file (its animation, kind, range,
// costs, upgrade class and support effect), and the weapon table that holds
// every record by weapon number.
#pragma once

#include <array>
#include <map>
#include <string>

#include "database/fund_stats.h"

namespace QLN {

namespace WeaponKind {
enum : int { FIGHT, MAGIC, FIGHT_COLLAB, MAGIC_COLLAB, FIGHT_MAP, MAGIC_MAP, STATUS, CONDITION, CURE, REFILL };
} // namespace WeaponKind

inline constexpr int WeaponParticipantCount = 5;
inline constexpr int WeaponUpgradeClassF = 5;

class CWeapon {
public:
    virtual ~CWeapon() = default;
    void CopyFrom(const CWeapon& source) { *this = source; }

    std::string name;
    int demoSymbolId = -1;
    int demoMessageId = -1;
    int bgmId = -1;
    int kind = WeaponKind::FIGHT;
    bool usableAfterMove = false; // p
    bool magic = false;           // m: magic barriers and MAGICIAN's range
    bool arrow = false;           // t: ARROWBLESS evades it
    int attack = 0;
    int minRange = 1;
    int maxRange = 1;
    int height = 1; // the largest height difference it reaches
    int hitCorrection = 0;
    int criticalCorrection = 0;
    int enCost = 0;
    int ammunition = 0; // 0: the weapon needs none
    int moraleNeeded = 0;
    int upgradeClass = WeaponUpgradeClassF;
    std::array<int, WeaponParticipantCount> participants{-1, -1, -1, -1, -1}; // character ids; -1 an empty slot
    CFundStats supportBoosts;
    int moraleBonus = 0;
    // A weapon without a condition has kind -1, which no counter answers to.
    int conditionKind = -1;
    int conditionValue = -1;
};

class CWeaponTable {
public:
    // The record of the number; null for a number without one, and for -1,
    // where the records of unknown weapon names land.
    const CWeapon* Find(int weaponId) const;
    void Clear() { weapons.clear(); }

    std::map<int, CWeapon> weapons;
};

// Reads the weapon file into the table. Names resolve through WeaponIdNames,
// CharaIdNames, BgmNames and the configuration table, so those are loaded
// first; a name they lack gives -1 and is said with its line (a demo symbol
// written NONE is none, without a word). A faulty file keeps the weapons
// before the fault.
void LoadWeaponFile(CWeaponTable& table, const std::string& fileName);

} // namespace QLN

// The status records of a unit: CCharaStatus holds a character's statistics
// as its record, growth and training make them; CUnitStatus adds what a
// battle consumes and adds (damage, used EN and SP, morale, spirit effects,
// timed states) and is what the suspend file stores of a unit.
#pragma once

#include <array>
#include <vector>

#include "database/fund_stats.h"
#include "database/id_value.h"
#include "database/list_cursor.h"

namespace QLN {

inline constexpr int SpiritSlotCount = 6;
inline constexpr int SkillLevelCount = 5;
inline constexpr int MoraleMin = 50;
inline constexpr int MoraleMax = 150;
inline constexpr int UnitLevelMax = 15;
inline constexpr int ExperiencePerLevel = 500;

class CCharaStatus {
public:
    virtual ~CCharaStatus() = default;

    // The thirteen statistics; here the base values.
    virtual int GetStrength() const { return fund.strength; }
    virtual int GetMagic() const { return fund.magic; }
    virtual int GetHit() const { return fund.hit; }
    virtual int GetAvoid() const { return fund.avoid; }
    virtual int GetDefence() const { return fund.defence; }
    virtual int GetSkill() const { return fund.skill; }
    virtual int GetSp() const { return fund.sp; }
    virtual int GetHp() const { return battle.hp; }
    virtual int GetEn() const { return battle.en; }
    virtual int GetTough() const { return battle.tough; }
    virtual int GetQuick() const { return battle.quick; }
    virtual int GetMove() const { return battle.move; }
    virtual int GetJump() const { return battle.jump; }

    // Whether the innate talent list (the character file's) holds the id.
    bool HasAbility(int abilityId) const;
    // Held items: AddItem appends an entry; the removals take the first
    // entry of the slot or of the item and answer whether there was one.
    void AddItem(int itemId, int slot) { items.emplace_back(itemId, slot); }
    bool RemoveItem(int slot);
    bool RemoveItemById(int itemId);
    // The item of the slot's first entry, -1 for an empty slot.
    int GetItemInSlot(int slot) const;

    int characterId = -1;
    int faceId = 0;
    int mapSymbolId = 0;
    int demoSymbolId = 0;
    int demoMessageId = 0;
    int bgmId = -1;
    int level = 1;
    int experience = 500;
    int kills = 0;
    int nature = 1;
    int growthType = 0;
    int penalty = 0;
    int fp = 0;
    int morale = 100;
    CFundStats fund;
    CBattleStats battle;
    std::array<CIdValue, SpiritSlotCount> spiritSlots; // (spirit id, SP cost); id -1 is an empty slot
    // Each list keeps the cursor its searches walk it with. A cursor is a
    // walking position, not a value of the record: no file holds it, and a
    // search moves it even on a const status.
    std::vector<CIdValue> talents;   // innate (ability id, level), from the character file
    mutable CListCursor talentCursor;
    std::vector<CIdValue> abilities; // (ability id, level) learned by level or trained
    mutable CListCursor abilityCursor;
    std::array<int, SkillLevelCount> skillLevels{};
    std::vector<CIdValue> items; // (item id, slot number)
    mutable CListCursor itemCursor;
    int itemCount = 0;           // item slots
    std::vector<int> weaponIds;  // weapon ids; once the battle made the objects, their ids
    mutable CListCursor weaponCursor;
    int weaponCost = 0;          // rank 0..5 for A..F
};

// The active spirit-command effects, numbered 0..16.
class CSpiritFlags : public CSerializable {
public:
    static constexpr int Count = 17;
    void Serialize(CSerializerBase& serializer) override;
    std::array<bool, Count> flags{};
};

// The five timed states, by the index of their counter; the condition kinds
// of the weapon file ("ACTION" to "AVOID") number them the same.
enum StatusCounter : int {
    StatusStun = 0,          // neither acts nor counters, and is hit without a roll
    StatusHalvedMove = 1,    // half the movement points
    StatusArmourBreak = 2,   // half the armour
    StatusHit = 3,
    StatusAvoid = 4,
};

// Turns left of each timed state.
class CStatusCounters : public CSerializable {
public:
    static constexpr int Count = 5;
    void Serialize(CSerializerBase& serializer) override;
    std::array<int, Count> counters{};
};

class CUnitStatus : public CCharaStatus, public CSerializable {
public:
    // Fund values are base plus boost; SP, HP, EN and the rest are base minus
    // what the battle consumed, so current values are read only here.
    int GetStrength() const override { return fund.strength + boost.strength; }
    int GetMagic() const override { return fund.magic + boost.magic; }
    int GetHit() const override { return fund.hit + boost.hit; }
    int GetAvoid() const override { return fund.avoid + boost.avoid; }
    int GetDefence() const override { return fund.defence + boost.defence; }
    int GetSkill() const override { return fund.skill + boost.skill; }
    int GetSp() const override { return fund.sp - boost.sp; }
    int GetHp() const override { return battle.hp - consumption.hp; }
    int GetEn() const override { return battle.en - consumption.en; }
    int GetTough() const override { return battle.tough - consumption.tough; }
    int GetQuick() const override { return battle.quick - consumption.quick; }
    int GetMove() const override { return battle.move - consumption.move; }
    int GetJump() const override { return battle.jump - consumption.jump; }

    // Morale moves only within 50..150.
    void AddMorale(int delta);
    // EN used stays within 0..maximum EN; a negative amount recovers EN.
    void AddEnUsed(int amount);
    // Experience to the next level goes down by the amount; each time it
    // reaches 0 or less the level rises (never past 15) and 500 more are
    // needed. Answers the levels really gained: none at level 15.
    int GainExperience(int amount);

    // The ability level list keeps one entry per id: the first one takes
    // the new level, or the pair is appended.
    void SetTalentLevel(int abilityId, int level);
    // As SetTalentLevel, but a level the list holds is never lowered: the
    // growth of a level meets a higher level bought in training.
    void RaiseTalentLevel(int abilityId, int level);
    // The sum of the levels listed for the id, -1 when it has none.
    int GetTalentLevel(int abilityId) const;
    // The same as SetTalentLevel on the trained list.
    void SetTrainedTalent(int abilityId, int level);
    // The first trained entry of the old id takes the new id and level;
    // nothing when there is none.
    void ReplaceTrainedTalent(int oldId, int newId, int newLevel);
    // Whether the trained list holds the id.
    bool HasTrainedTalent(int abilityId) const;

    // The record of the suspend file. Only what a battle changes is stored;
    // the values that come from the character are rebuilt after loading.
    void Serialize(CSerializerBase& serializer) override;

    CFundStats boost;         // additions to the six fund values; sp is the SP used
    CBattleStats consumption; // HP damage, EN used, reductions of the other four
    CSpiritFlags spiritFlags;
    CStatusCounters statusCounters;
    int supportAttacks = 0;
    int supportDefences = 0;
    int healWeaponId = -1;
    int supplyWeaponId = -1;

    // The progress record's training, kept here between set-up from the
    // progress and taking it back, so the intermission screens can change it
    // without touching boost or consumption.
    CFundStats trainedGains;
    CBattleStats upgradeLevels;
    int weaponUpgradeLevel = 0;
    std::vector<CIdValue> trainedTalents;
};

} // namespace QLN

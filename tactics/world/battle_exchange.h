// CBattleExchange: the one record of an exchange of blows (attack, counter,
// support attack and support defence). It is made once at start-up, owned
// by the root context and shared by every battle: the resolution and the
// duel events write it, the exchange's modes read it. Its unit and weapon
// links never own; the world empties them when it deletes what they name.
#pragma once

#include <array>
#include <set>
#include <string>

#include "platform/smart_pointer.h"

namespace QLN {

class CWeaponAction;

namespace SLG {
class CUnit;
}

// What the two halves of a record share.
class CBattleRecordPart {
public:
    virtual ~CBattleRecordPart() = default;
    virtual void Clear();
    // Records an ability that fired for this part, once.
    void Add(int abilityId) { abilities.insert(abilityId); }

    std::set<int> abilities;
    int enSpent = 0;
    int messageFileId = -1;   // -1: none
    std::string messageName;  // Shift-JIS; empty: the battle demo chooses
};

// The strike a participant makes.
class CBattleActionPart : public CBattleRecordPart {
public:
    // The weapon link and the EN cost stay.
    void Clear() override;

    CSmartPointer<CWeaponAction> weapon;   // never owning
    int damage = 0;                        // negative heals
    int enCost = 0;
    bool critical = false;
    bool destroyed = false;
};

enum StrikeOutcome : int { OutcomeMissed = -1, OutcomeGuarded = -2, OutcomeHit = -3, OutcomeNoStrike = -4 };

// What happened to a participant when it was struck.
class CBattleReactionPart : public CBattleRecordPart {
public:
    void Clear() override;

    int outcome = OutcomeNoStrike;
};

class CBattleRecord {
public:
    CSmartPointer<SLG::CUnit> unit;   // never owning
    CBattleActionPart action;
    CBattleReactionPart reaction;
};

class CBattleExchange {
public:
    enum Role { Attacker = 0, Defender = 1, SupportAttacker = 2, SupportDefender = 3, RecordCount = 4 };

    // Every part cleared; links, EN costs and the two exchange fields stay,
    // since consumers tell who took part by the outcome.
    void Reset();
    // Empties every link to the unit or weapon object, which is being
    // deleted.
    void ForgetUnit(const SLG::CUnit* unit);
    void ForgetWeapon(const CWeaponAction* weapon);

    // Who took part, told by the outcomes alone: Reset keeps stale links.
    // A counter that came first and destroyed the attacker leaves the
    // attack unresolved.
    bool AttackResolved() const
    {
        return records[Defender].reaction.outcome != OutcomeNoStrike ||
               records[SupportDefender].reaction.outcome != OutcomeNoStrike;
    }
    bool SupportDefenceTookPlace() const { return records[SupportDefender].reaction.outcome != OutcomeNoStrike; }
    bool CounterTookPlace() const { return records[Attacker].reaction.outcome != OutcomeNoStrike; }
    bool SupportAttackTookPlace() const { return records[SupportAttacker].reaction.outcome != OutcomeNoStrike; }

    std::array<CBattleRecord, RecordCount> records;
    int attackerIsPlayer = 0;   // 1 when the attacker is of side 0
    int backgroundId = 0;
};

} // namespace QLN

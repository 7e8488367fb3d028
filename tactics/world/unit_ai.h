// The AI object every unit owns. This half holds what all sides use: the
// record saved with the unit, the turn-start bookkeeping, the morale
// reactions and the choice of a counter-attack weapon. The decisions of the
// enemy and neutral units build on the decision record kept here.
#pragma once

#include <memory>
#include <set>

#include "framework/file/serializer.h"

namespace QLN::SLG {

class CUnit;
class CWorld;

enum UnitAIType : int { AINone = -1, AIPlayer = 0, AINormal = 1, AIWait = 2, AIBattery = 3, AIWall = 4 };

// The morale events the battle raises (1..7; 0 is never raised).
enum MoraleEvent : int {
    MoraleStrikeHit = 1,
    MoraleStrikeMissed = 2,
    MoraleTookNoDamage = 3,
    MoraleTookDamage = 4,
    MoraleDestroyedTarget = 5,
    MoraleAllyDestroyedEnemy = 6,
    MoraleAllyDestroyed = 7,
};

// PickCounterWeapon's answers when no weapon can answer.
inline constexpr int NoCounterWeapon = -3;
inline constexpr int WallNoCounter = -2;

class CUnitAI : public CSerializable {
public:
    explicit CUnitAI(int type) : type_(type) {}

    int GetType() const { return type_; }
    // The second int of the record: 0 but for the waiting AI's count.
    virtual int GetParameter() const { return 0; }
    // Writes the type and the parameter; the unit reads them back and makes
    // the object through CreateUnitAI.
    void Serialize(CSerializerBase& serializer) override;

    // The same for every type: spirit effects that end, morale, recoveries,
    // timed states and the support counts.
    void OnTurnStart(CUnit& unit, CWorld& world, bool arriving);
    // A weapon-object id, or a negative code when the unit cannot answer.
    virtual int PickCounterWeapon(CUnit& unit, int distance, int heightDifference, CWorld& world);
    // Adds the morale table's value for the unit's nature and the event.
    void OnMoraleEvent(CUnit& unit, int event);
    // The decision of the unit's phase: nothing for player units.
    virtual void Decide(CUnit& unit, CWorld& world) {}
    // Unmarks the cells of the own move range kept for the move.
    virtual void ClearRange(CWorld& world) {}

protected:
    // The answer when nothing can counter.
    virtual int NoCounterCode() const { return NoCounterWeapon; }

private:
    int type_;
};

// Player units: nothing to decide.
class CPlayerAI : public CUnitAI {
public:
    CPlayerAI() : CUnitAI(AIPlayer) {}
};

// Attacks from where it stands, else moves and attacks, else approaches.
class CNormalAI : public CUnitAI {
public:
    explicit CNormalAI(int type = AINormal) : CUnitAI(type) {}

    void Decide(CUnit& unit, CWorld& world) override;
    void ClearRange(CWorld& world) override;

    // The decision record; the target persists between decisions.
    int targetUnit = -1;
    int weaponObject = -1;
    int destinationCell = -1;
    std::set<int> ownRange;   // cells whose move-range markers stay set

protected:
    // Attack from here: the weapon with the strongest attack that has a
    // target in range. False when none has.
    bool DecideAttackFromHere(CUnit& unit, CWorld& world);
    // Attack after a move. With `afterMoveOnly`, only weapons usable after
    // moving compete and the winner's weapon, target and cell go together.
    bool DecideAttackAfterMove(CUnit& unit, CWorld& world, bool afterMoveOnly);
    // Marks the own move range and keeps it in ownRange.
    void MarkOwnRange(CUnit& unit, CWorld& world);
    // The target reachable from the unit's cell with the weapon.
    bool PickTargets(CUnit& unit, CWorld& world, int weapon, int& target);
    // The cell of the own range from which the weapon reaches a player unit
    // best, and that unit.
    bool PickTargetCell(CUnit& unit, CWorld& world, int weapon, int& target, int& destination);
    // The cell with the fewest points left that has the cheapest route to a
    // player unit.
    void Approach(CUnit& unit, CWorld& world);
};

// Does nothing for a number of its phases, then acts as the normal AI.
class CWaitAI : public CNormalAI {
public:
    explicit CWaitAI(int waitCount) : CNormalAI(AIWait), waitCount(waitCount) {}
    int GetParameter() const override { return waitCount; }
    void Decide(CUnit& unit, CWorld& world) override;

    int waitCount;
};

// Attacks from where it stands or after a move; never approaches.
class CBatteryAI : public CNormalAI {
public:
    CBatteryAI() : CNormalAI(AIBattery) {}
    void Decide(CUnit& unit, CWorld& world) override;
};

// Never acts, and answers -2 where the others answer -3.
class CWallAI : public CNormalAI {
public:
    CWallAI() : CNormalAI(AIWall) {}
    void Decide(CUnit& unit, CWorld& world) override;

protected:
    int NoCounterCode() const override { return WallNoCounter; }
};

// A new object of the type; null for a type outside 0..4.
std::unique_ptr<CUnitAI> CreateUnitAI(int type, int parameter);

} // namespace QLN::SLG

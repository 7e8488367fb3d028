// The bookkeeping every AI type shares: turn start, morale and the counter
// weapon; and the record that makes an AI object again.
#include "tactics/world/unit_ai.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "database/ability_effects.h"
#include "database/game_database.h"
#include "tactics/world/unit.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// The spirit effects that last until the unit's next turn start.
constexpr std::array<int, 5> TurnEffectFlags = {4, 5, 6, 13, 16};
// Turn-start morale bonuses: an arriving unit with BATTLESPIRIT gains 5, and a unit starting a
// later turn with FIGHTUP gains 2.
constexpr int ArrivalMoraleBonus = 5;
constexpr int TurnMoraleBonus = 2;
// Without an EN-recovery talent, EN used drops by 5 each turn; with SPRECOVER, the SP boost drops
// by 10.
constexpr int EnPerTurn = 5;
constexpr int SpPerTurn = 10;

// Added to morale, by nature (weak, normal, strong, very strong) and event.
constexpr int NatureCount = 4;
// Event 0 has a column but adds 0 for every nature.
constexpr int EventCount = 8;
// Indexed [nature][event]. A missed strike (event 2) adds 0 for nature 0 and -1 for nature 3; an
// allied unit destroyed (event 7) adds -3 for nature 0.
constexpr int MoraleTable[NatureCount][EventCount] = {
    {0, 1, 0, 3, -1, 4, 1, -3},
    {0, 0, 0, 0, 1, 4, 1, 0},
    {0, 1, 1, 1, 1, 4, 1, 1},
    {0, 2, -1, 0, 2, 4, 1, 2},
};

// Weapons that never answer an attack: status support, cures and refills.
bool NeverCounters(int kind)
{
    // PickCounterWeapon skips these kinds even when they could fire.
    return kind == WeaponKind::STATUS || kind == WeaponKind::CURE || kind == WeaponKind::REFILL;
}

// The first of the abilities that the innate talent list holds, applied;
// false when it holds none of them.
bool ApplyFirstTalent(CUnitStatus& status, const CEffectRegistry& abilities, std::initializer_list<int> ids)
{
    // Ids are tried in the order given, so the first listed talent the unit holds wins, not the
    // strongest. Its stored value goes to Apply as the level.
    for (int id : ids) {
        const auto talent = std::find_if(status.talents.begin(), status.talents.end(),
                                         [id](const CIdValue& entry) { return entry.id == id; });
        if (talent == status.talents.end()) continue;
        abilities.Apply(status, talent->value, id);
        return true;
    }
    return false;
}

// A level of 0 or more counts as holding the talent. Only one of the two bonuses applies per call,
// chosen by `arriving`.
void AdjustMorale(CUnitStatus& status, bool arriving)
{
    if (arriving && status.GetTalentLevel(Ability::BATTLESPIRIT) >= 0) status.AddMorale(ArrivalMoraleBonus);
    if (!arriving && status.GetTalentLevel(Ability::FIGHTUP) >= 0) status.AddMorale(TurnMoraleBonus);
}

// At most one HP talent and one EN talent apply. A held EN talent replaces the flat refund. SP:
// boost 25 with fund 20 becomes clamp(15, 0, 20) = 15, and boost 4 becomes 0. The upper bound is
// raised to 0 so clamp's low bound never exceeds it.
void Recover(CUnitStatus& status, const CEffectRegistry& abilities)
{
    ApplyFirstTalent(status, abilities, {Ability::HP_RECOVER_S, Ability::HP_RECOVER_M, Ability::HP_RECOVER_L});
    if (!ApplyFirstTalent(status, abilities, {Ability::EN_RECOVER_S, Ability::EN_RECOVER_M, Ability::EN_RECOVER_L}))
        status.AddEnUsed(-EnPerTurn);
    if (status.GetTalentLevel(Ability::SPRECOVER) != -1)
        status.boost.sp = std::clamp(status.boost.sp - SpPerTurn, 0, std::max(status.fund.sp, 0));
}

// Counts are reset to the talent levels every turn. Without the talent, the count left from before
// stays as it is.
void SetSupportCounts(CUnitStatus& status)
{
    const int attacks = status.GetTalentLevel(Ability::BACKUPATTACK);
    const int defences = status.GetTalentLevel(Ability::BACKUPDEFENCE);
    if (attacks >= 0) status.supportAttacks = attacks;
    if (defences >= 0) status.supportDefences = defences;
}

} // namespace

// Writes two ints, type then parameter, matching CreateUnitAI's arguments when the unit is loaded.
void CUnitAI::Serialize(CSerializerBase& serializer)
{
    int parameter = GetParameter();
    serializer.SerializeInt(type_);
    serializer.SerializeInt(parameter);
}

// Spirit flags are cleared before anything else. The other steps follow in order: morale,
// recovery, timed-state countdown, then support counts.
void CUnitAI::OnTurnStart(CUnit& unit, CWorld& world, bool arriving)
{
    CUnitStatus& status = unit.status;
    for (int flag : TurnEffectFlags) status.spiritFlags.flags[flag] = false;
    AdjustMorale(status, arriving);
    Recover(status, world.GetDatabase().abilities);
    // Each timed state counts down and stops at 0: 3 becomes 2, 1 becomes 0 (the state ends), 0
    // stays 0.
    for (int& counter : status.statusCounters.counters) counter = std::max(counter - 1, 0);
    SetSupportCounts(status);
}

// A stunned unit never counters. Otherwise the first weapon in list order that can fire at this
// distance and height difference is chosen, with no comparison of strength; missing objects are
// skipped. The no-counter answer is virtual, so a wall gives -2.
int CUnitAI::PickCounterWeapon(CUnit& unit, int distance, int heightDifference, CWorld& world)
{
    if (unit.status.statusCounters.counters[StatusStun] > 0) return NoCounterCode();
    for (int objectId : unit.status.weaponIds) {
        const CWeaponAction* object = world.GetWeapon(objectId);
        if (object == nullptr || NeverCounters(object->weapon.kind)) continue;
        if (object->CanFire(unit.status, false, distance, heightDifference)) return objectId;
    }
    return NoCounterCode();
}

// A nature outside 0..3 or an event outside 0..7 changes nothing.
void CUnitAI::OnMoraleEvent(CUnit& unit, int event)
{
    const int nature = unit.status.nature;
    if (nature < 0 || nature >= NatureCount || event < 0 || event >= EventCount) return;
    unit.status.AddMorale(MoraleTable[nature][event]);
}

// Only the waiting AI keeps the parameter; the others ignore it.
std::unique_ptr<CUnitAI> CreateUnitAI(int type, int parameter)
{
    switch (type) {
    case AIPlayer: return std::make_unique<CPlayerAI>();
    case AINormal: return std::make_unique<CNormalAI>();
    case AIWait: return std::make_unique<CWaitAI>(parameter);
    case AIBattery: return std::make_unique<CBatteryAI>();
    case AIWall: return std::make_unique<CWallAI>();
    default: return nullptr;
    }
}

} // namespace QLN::SLG

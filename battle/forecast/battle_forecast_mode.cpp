// The forecast's opening and its confirmation.
#include "battle/forecast/battle_forecast_mode.h"

#include <cstdlib>

#include "battle/formulas/battle_formulas.h"
#include "framework/scene_manager.h"
#include "tactics/map/map_cell.h"
#include "tactics/world/world.h"

namespace QLN::Battle {

void CBattleForecastMode::OnInit(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    entries_.fill(CParticipantEntry{});
    distance_ = -1;
    heightDifference_ = 0;
    SLG::CUnit* attacker = world.GetActingUnit();
    CWeaponAction* weapon = world.GetWeapon(world.GetVariable(SLG::VarWeapon));
    SLG::CUnit* defender = world.GetUnit(world.GetVariable(SLG::VarTargetUnit));
    // Without all three the entries stay empty and nothing is resolved.
    if (attacker == nullptr || weapon == nullptr || defender == nullptr) return;
    const SLG::Map::CMapCell* attackerCell = world.GetCell(attacker->position.cell);
    const SLG::Map::CMapCell* defenderCell = world.GetCell(defender->position.cell);
    if (defenderCell != nullptr && defenderCell->GetMarker() != nullptr)
        distance_ = defenderCell->GetMarker()->attackRange;
    if (attackerCell != nullptr && defenderCell != nullptr)
        heightDifference_ = std::abs(attackerCell->terrain.height - defenderCell->terrain.height);
    FillAttacker(world, *attacker, *weapon, *defender);
    FillDefender(world, *attacker, *weapon, *defender);
}

void CBattleForecastMode::FillAttacker(SLG::CWorld& world, const SLG::CUnit& attacker, const CWeaponAction& weapon,
                                       const SLG::CUnit& defender)
{
    CParticipantEntry& entry = entries_[CBattleExchange::Attacker];
    entry.unitId = attacker.id;
    entry.weaponOrReaction = world.GetVariable(SLG::VarWeapon);
    if (weapon.weapon.kind == WeaponKind::STATUS) {
        entry.hitRate = 100;
        entry.hitModifier = 0;
    } else {
        SetRate(entry, attacker, weapon, defender, world);
    }
}

void CBattleForecastMode::FillDefender(SLG::CWorld& world, const SLG::CUnit& attacker, const CWeaponAction& weapon,
                                       SLG::CUnit& defender)
{
    CParticipantEntry& entry = entries_[CBattleExchange::Defender];
    entry.unitId = defender.id;
    entry.weaponOrReaction = CParticipantEntry::CannotCounter;
    if (weapon.weapon.kind == WeaponKind::STATUS) return;
    // A reaction (a wall defends), or a weapon object to counter with.
    const int choice = defender.PickCounterWeapon(distance_, heightDifference_, world);
    if (choice < 0) {
        entry.weaponOrReaction = choice;
        return;
    }
    // A weapon id without an object never counters.
    const CWeaponAction* counter = world.GetWeapon(choice);
    if (counter == nullptr) return;
    entry.weaponOrReaction = choice;
    SetRate(entry, defender, *counter, attacker, world);
}

void CBattleForecastMode::SetRate(CParticipantEntry& entry, const SLG::CUnit& striker, const CWeaponAction& weapon,
                                  const SLG::CUnit& target, SLG::CWorld& world) const
{
    const int rate = CalcHitRate(striker, weapon, target, distance_, world, false);
    entry.hitModifier = 0;
    if (rate == HitRateCannotHit) {
        entry.hitRate = 0;
    } else if (rate == HitRateSureHit) {
        entry.hitRate = SureHitRate;
    } else {
        entry.hitRate = rate;
        entry.hitModifier = GetHitModifier(striker, target, world);
    }
}

void CBattleForecastMode::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    RunExchange(world);
    world.PushValue(world.GetVariable(SLG::VarBattleAnimation));
    GetManager()->Return();
}

} // namespace QLN::Battle

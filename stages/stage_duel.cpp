/*
 * Builds each scripted duel's exchange from a constant DuelRow and lets subclasses change the
 * damage shown and MERRIT's HP. OnInit names the fighters from the row, asks the virtual Damage
 * for the figure, sets the attack, and calls AfterSetUp only when the duel can be shown. Both
 * MERRIT duels reach him through the exchange's defender record. CIsoldVsMerritDuel keeps the
 * damage it shows so that AfterBattle takes the same amount. CPellanVsMerritDuel heals before
 * play. AddHpDamage is their shared, clamped HP write.
 */
#include "stages/stage_duel.h"

#include <algorithm>

#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int ThroneHallBackground = 4;
constexpr int RescuedHp = 7800;

// Adds to the unit's HP damage, kept between none and its whole HP.
void AddHpDamage(CUnit& unit, int amount)
{
    // std::clamp needs its low bound not above its high one, so a negative battle HP gives the
    // range 0 to 0.
    const int maximum = std::max(0, unit.status.battle.hp);
    // consumption.hp holds damage taken. With a battle HP of 8000, a stored 5000 and an amount of
    // -7800, the sum is -2800, which clamps to 0.
    unit.status.consumption.hp = std::clamp(unit.status.consumption.hp + amount, 0, maximum);
}

} // namespace

const DuelRow OskelVsMoldran{"OSKEL_VS_MOLDRAN", 0, false, "MOLDRAN", "OSKEL", nullptr, "GLENTAR",
                             0, OutcomeMissed, "02_VS_MOLDRAN", ""};
const DuelRow OskelWithVestorVsMoldran{"OSKEL_WITH_VESTOR_VS_MOLDRAN", 0, false, "MOLDRAN", "OSKEL", "VESTOR",
                                       "GLENTAR", 0, OutcomeMissed, "02_VS_MOLDRAN", "02_VS_MOLDRAN"};
const DuelRow IsoldVsMerrit{"ISOLD_VS_MERRIT_EVENT", 0, true, "ISOLD", "MERRIT", nullptr, "SKORRA_STRIKE",
                            0, OutcomeHit, "", ""};
// The damage shown is RescuedHp, the same amount that CPellanVsMerritDuel::AfterSetUp heals.
const DuelRow PellanVsMerrit{"PELLAN_VS_MERRIT", 1, true, "PELLAN", "MERRIT", nullptr, "OLBEN_TARSK",
                             RescuedHp, OutcomeHit, "", ""};

void CStageDuel::OnInit(CSceneContext& context)
{
    CDuelEvent::OnInit(context);
    CWorld& world = dynamic_cast<CWorld&>(context);
    world.GetVariable(VarBattleAnimation) = row_.battleAnimation;
    Begin(row_.attackerIsPlayer);
    SetFighterByName(world, row_.attacker, CBattleExchange::Attacker);
    SetFighterByName(world, row_.defender, CBattleExchange::Defender);
    if (row_.supportDefender != nullptr) SetFighterByName(world, row_.supportDefender, CBattleExchange::SupportDefender);
    SetAttack(world, CBattleExchange::Attacker, CBattleExchange::Defender, row_.weapon, Damage(world), false, "",
              row_.defenderOutcome, row_.defenderReaction, false);
    // A support reaction is set only when a support defender was named.
    if (row_.supportDefender != nullptr) SetDemoMessage(world, row_.supportReaction);
    // A duel that cannot be shown returns at its first update and must
    // change nothing on the way.
    if (CanShow()) AfterSetUp(world);
}

CUnit* CStageDuel::Defender() const
{
    // Null when no exchange has been set up.
    const CSmartPointer<CBattleExchange>& exchange = GetExchange();
    return exchange ? exchange->records[CBattleExchange::Defender].unit.get() : nullptr;
}

int CIsoldVsMerritDuel::Damage(CWorld& world)
{
    const CUnit* merrit = Defender();
    // The result is a tenth of current HP, truncated. For example, 6000 HP gives 600 and 9 HP
    // gives 0.
    keptDamage_ = merrit != nullptr ? merrit->status.GetHp() * 10 / 100 : 0;
    // The figure is kept so that AfterBattle takes exactly what the duel showed, even if HP
    // changes in between.
    return keptDamage_;
}

void CIsoldVsMerritDuel::AfterBattle(CWorld& world)
{
    if (CUnit* merrit = Defender()) AddHpDamage(*merrit, keptDamage_);
}

void CPellanVsMerritDuel::AfterSetUp(CWorld& world)
{
    // The struck record links the unit, so healing after naming him shows
    // the same as healing before.
    if (CUnit* merrit = Defender()) AddHpDamage(*merrit, -RescuedHp);
    GetExchange()->backgroundId = ThroneHallBackground;
}

} // namespace QLN::SLG

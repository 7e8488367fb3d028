/*
 * Writes a resolved exchange into the units. ApplyExchange takes the attack, then the counter,
 * then the support attack, and sends each strike that took place to ApplyRecord. ApplyRecord fires
 * the weapon, charges EN, applies a status or condition effect and HP damage, marks defeat and
 * raises morale. Update takes the exchange from the world, applies it and returns to the calling
 * mode in the same frame.
 */
#include "battle/apply/battle_apply_mode.h"

#include <algorithm>
#include <cstdint>

#include "battle/battle_log.h"
#include "battle/formulas/battle_formulas.h"
#include "database/ability_effects.h"
#include "database/fund_stats.h"
#include "framework/scene_manager.h"
#include "tactics/world/unit_ai.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {


using Role = CBattleExchange::Role;

// A negative damage heals; HP never goes past the maximum.
void AddHpDamage(CUnitStatus& status, int damage)
{
    // SaturatedSum keeps a huge damage from overflowing. The clamp keeps consumption between 0 and
    // the battle HP, and max(…, 0) keeps that upper bound from dropping below the lower. Example:
    // consumption 80, damage 50, battle HP 100: 100; consumption 20, damage -30: 0.
    status.consumption.hp = std::clamp(SaturatedSum(status.consumption.hp, damage), 0, std::max(status.battle.hp, 0));
}

void CountDown(int& count)
{
    // Stops at 0, so a unit with no uses left is never pushed below zero.
    if (count > 0) --count;
}

void RaiseMorale(SLG::CUnit& striker, SLG::CUnit& struck, const CBattleRecord& strike, int outcome, SLG::CWorld& world)
{
    // A miss and a strike that dealt no damage count alike: both sides get the no-damage morale
    // events.
    if (outcome == OutcomeMissed || strike.action.damage <= 0) {
        striker.NotifyMorale(SLG::MoraleStrikeMissed);
        struck.NotifyMorale(SLG::MoraleTookNoDamage);
        // Only a talent level of 0 or more grants the extra morale.
        if (struck.status.GetTalentLevel(Ability::MENTAL_AVOID) >= 0) struck.status.AddMorale(1);
        return;
    }
    striker.NotifyMorale(SLG::MoraleStrikeHit);
    struck.NotifyMorale(SLG::MoraleTookDamage);
    if (struck.status.GetTalentLevel(Ability::MENTAL_DAMAGE) >= 0) struck.status.AddMorale(2);
    // Side-wide morale follows only a strike that destroyed its target.
    if (!strike.action.destroyed) return;
    striker.NotifyMorale(SLG::MoraleDestroyedTarget);
    world.NotifySideMorale(striker.side, SLG::MoraleAllyDestroyedEnemy, striker.id);
    world.NotifySideMorale(struck.side, SLG::MoraleAllyDestroyed, struck.id);
}

} // namespace

void CBattleApplyMode::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    // A world without an exchange still returns, so the calling mode is not left waiting.
    if (world.exchange) ApplyExchange(*world.exchange, world);
    GetManager()->Return();
}

void CBattleApplyMode::ApplyExchange(const CBattleExchange& exchange, SLG::CWorld& world)
{
    const CBattleRecord& attacker = exchange.records[Role::Attacker];
    const CBattleRecord& defender = exchange.records[Role::Defender];
    const CBattleRecord& supportAttacker = exchange.records[Role::SupportAttacker];
    const CBattleRecord& supportDefender = exchange.records[Role::SupportDefender];
    // A support defender takes the attack in the defender's place. Otherwise the defender is
    // struck unless its reaction says no strike took place.
    if (exchange.SupportDefenceTookPlace()) {
        ApplyRecord(attacker, supportDefender, world, false);
        if (supportDefender.unit) CountDown(supportDefender.unit->status.supportDefences);
    } else if (defender.reaction.outcome != OutcomeNoStrike) {
        ApplyRecord(attacker, defender, world, false);
    }
    // The counter's outcome is read from the attacker's reaction.
    if (exchange.CounterTookPlace()) ApplyRecord(defender, attacker, world, false);
    if (exchange.SupportAttackTookPlace()) {
        // ownOutcome is true because a support attack's outcome sits in the support attacker's own
        // record, not in the defender's.
        ApplyRecord(supportAttacker, defender, world, true);
        if (supportAttacker.unit) CountDown(supportAttacker.unit->status.supportAttacks);
    }
    LogAppliedExchange(exchange);
}

void CBattleApplyMode::ApplyRecord(const CBattleRecord& strike, const CBattleRecord& struck, SLG::CWorld& world,
                                   bool ownOutcome)
{
    // The check comes before any change, so a record without a unit or a weapon consumes nothing
    // on either side.
    if (!strike.unit || !struck.unit || !strike.action.weapon) return;
    SLG::CUnit& striker = *strike.unit;
    SLG::CUnit& target = *struck.unit;
    CWeaponAction& weapon = *strike.action.weapon;
    const CBattleReactionPart& outcome = ownOutcome ? strike.reaction : struck.reaction;
    // A miss still fires the weapon.
    weapon.Fire(striker.status);
    // EN is charged on both sides even on a miss: the striker pays from its action and the target
    // pays from its reaction.
    striker.status.AddEnUsed(strike.action.enSpent);
    target.status.AddEnUsed(outcome.enSpent);
    const int kind = weapon.weapon.kind;
    // A STATUS weapon only applies its effect; it deals no HP damage and cannot mark defeat.
    if (kind == WeaponKind::STATUS) {
        weapon.OnSupport(target.status, target.side, world);
    } else {
        // A condition needs a strike that reached the target: a miss leaves
        // it as clean as it leaves its HP.
        const bool struckHome = outcome.outcome == OutcomeHit || outcome.outcome == OutcomeGuarded;
        // SpiritTrust on the target blocks the condition, even on a hit.
        if (kind == WeaponKind::CONDITION && struckHome && !target.status.spiritFlags.flags[SpiritTrust])
            weapon.OnSupport(target.status, target.side, world);
        AddHpDamage(target.status, strike.action.damage);
        // Defeat comes from the resolved action's flag, not from the HP left after this damage.
        if (strike.action.destroyed) target.position.state = SLG::UnitDefeated;
    }
    // A CURE strike changes no morale.
    if (kind == WeaponKind::CURE) return;
    RaiseMorale(striker, target, strike, outcome.outcome, world);
}

} // namespace QLN::Battle

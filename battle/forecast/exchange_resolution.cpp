// Resolving a whole exchange: the attack, the counter, a support defence and
// a support attack, with their rolls, damage, criticals and barriers, in
// the fixed order that makes one seed give one battle. Nothing is applied
// to the units here but the one-shot spirit effects and the revealed marks.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/battle_log.h"
#include "battle/forecast/battle_forecast_mode.h"
#include "battle/formulas/battle_formulas.h"
#include "database/ability_effects.h"
#include "database/game_database.h"
#include "framework/log.h"
#include "tactics/map/map_cell.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;

// Damage of any non-status hit on a target whose endure flag was set, before the other steps: a
// Defend reaction halves it to 5 and the minimum raises it back to 10, unless a barrier fires.
constexpr int EnduredDamage = 10;
// Floor for non-status damage, applied only when no barrier fired, so a barrier's result can go
// lower, down to 0.
constexpr int MinimumDamage = 10;
// HP that a held-back finishing blow leaves on its target.
constexpr int HoldBackHp = 10;
// EN each barrier use adds to the reaction's enSpent; the target must hold at least the committed
// EN plus this much.
constexpr int BarrierEn = 5;
// Damage above this passes CRIMSON unchanged, though its EN is still paid.
constexpr int CrimsonLimit = 3000;

// A barrier ability and the damage it subtracts.
struct MagicBarrier {
    int ability;
    int absorbed;
};
// TryBarrier walks these in order and stops at the first one the target has. For example, 1200
// magic damage against the second barrier leaves 350.
constexpr MagicBarrier MagicBarriers[] = {
    {Ability::MAGICBARRIER_A, 1000}, {Ability::MAGICBARRIER_B, 850}, {Ability::MAGICBARRIER_C, 700}};

// Each call advances the world's random sequence, so the number and order of calls decide every
// later result. A roll passes when the draw is at most the chance, so a chance of 70 passes on 71
// of the 100 values.
int DrawPercent(SLG::CWorld& world) { return static_cast<int>(world.DrawRandom() % 100); }

// Returns a reference, so callers read and write the unit's flag in place.
bool& Flag(SLG::CUnit& unit, int flag) { return unit.status.spiritFlags.flags[flag]; }

// Clears the one-shot flag and tells whether it was set.
bool UseUp(SLG::CUnit& unit, int flag)
{
    // Reads before clearing, so a set flag reports true exactly once.
    const bool wasSet = Flag(unit, flag);
    Flag(unit, flag) = false;
    return wasSet;
}

// Collaboration weapons skip the barriers in ResolveStrike.
bool IsCollaboration(int kind) { return kind == WeaponKind::FIGHT_COLLAB || kind == WeaponKind::MAGIC_COLLAB; }

// Whether the target can pay one more barrier over what it committed.
bool CanPayBarrier(const SLG::CUnit& target, int enCommitted)
{
    // Widened so that the committed EN plus 5 cannot overflow. With 20 EN, a commitment of 15 can
    // still be paid and 16 cannot.
    return int64_t{target.status.GetEn()} >= int64_t{enCommitted} + BarrierEn;
}

// A link makes a control block; an exchange of the same participants as the
// last one makes none.
template <typename T>
void LinkTo(CSmartPointer<T>& link, T* object)
{
    // Relinks only on a different object, so the same participants keep their existing link.
    if (link.get() != object) link = CSmartPointer<T>::Link(object);
}

} // namespace

SLG::CUnit* CBattleForecastMode::EntryUnit(int index, SLG::CWorld& world) const
{
    // Null when the entry's id names no unit, including -1.
    return world.GetUnit(entries_[static_cast<std::size_t>(index)].unitId);
}

CWeaponAction* CBattleForecastMode::EntryWeapon(int index, SLG::CWorld& world) const
{
    const int object = entries_[static_cast<std::size_t>(index)].weaponOrReaction;
    // Negative values, which are the reactions and the unset -1, give null without asking the
    // world. So Evade or Defend mean no counter.
    return object >= 0 ? world.GetWeapon(object) : nullptr;
}

AttackReach CBattleForecastMode::ReachOfAttack(SLG::CWorld& world) const
{
    // Only the distance is set when the attacker or its weapon is missing; the ranges keep their
    // defaults.
    AttackReach reach{distance_};
    const SLG::CUnit* attacker = EntryUnit(Role::Attacker, world);
    const CWeaponAction* weapon = EntryWeapon(Role::Attacker, world);
    if (attacker == nullptr || weapon == nullptr) return reach;
    // The range is computed from the weapon for this unit and its abilities, not read from the
    // weapon alone.
    const WeaponRange range = weapon->GetRange(*attacker, world, world.GetDatabase().abilities);
    reach.minRange = range.minRange;
    reach.maxRange = range.maxRange;
    return reach;
}

void CBattleForecastMode::RunExchange(SLG::CWorld& world)
{
    // Reset comes first, so an exchange that fails TakeParticipants is left empty rather than
    // holding the last one.
    if (world.exchange) {
        world.exchange->Reset();
        if (TakeParticipants(world)) {
            if (CounterComesFirst(world)) {
                RunCounterFirst(world);
            } else {
                RunNormalOrder(world);
            }
            // Runs after the main pair, so it can see whether either of them was destroyed.
            RunSupportAttack(world);
            LogResolvedExchange(*world.exchange, ReachOfAttack(world));
        }
    }
    // Runs even when there is no exchange or the participants failed.
    world.ClearAttackRange();
}

// The defender's weapon is not required, because a counter is optional.
bool CBattleForecastMode::TakeParticipants(SLG::CWorld& world)
{
    SLG::CUnit* attacker = EntryUnit(Role::Attacker, world);
    SLG::CUnit* defender = EntryUnit(Role::Defender, world);
    // The support entries are not checked here; ResolveStrike skips any strike whose unit or
    // weapon is missing.
    if (attacker == nullptr || defender == nullptr || EntryWeapon(Role::Attacker, world) == nullptr) {
        LogLine("exchange not resolved: the attacker, its weapon object or the defender does not exist (unit " +
                std::to_string(entries_[Role::Attacker].unitId) + ", weapon " +
                std::to_string(entries_[Role::Attacker].weaponOrReaction) + ", unit " +
                std::to_string(entries_[Role::Defender].unitId) + ")");
        return false;
    }
    // COUNTER's roll reads the attacker as the acting unit.
    world.GetVariable(SLG::VarActingUnit) = attacker->id;
    world.GetVariable(SLG::VarTargetUnit) = defender->id;
    CBattleExchange& exchange = *world.exchange;
    LinkTo(exchange.records[Role::Attacker].unit, attacker);
    exchange.records[Role::Attacker].reaction.messageFileId = attacker->status.demoMessageId;
    // Stored as 1 or 0.
    exchange.attackerIsPlayer = attacker->side == SLG::SidePlayer ? 1 : 0;
    const SLG::Map::CMapCell* cell = world.GetCell(attacker->position.cell);
    // The attacker's cell terrain gives the background; 0 when there is no cell.
    exchange.backgroundId = cell != nullptr ? cell->terrain.backgroundId : 0;
    LinkTo(exchange.records[Role::Defender].unit, defender);
    exchange.records[Role::Defender].reaction.messageFileId = defender->status.demoMessageId;
    return true;
}

// Reads the acting unit set by TakeParticipants, so it must run after it. Only a defender with a
// counter weapon and a usable COUNTER talent strikes first.
bool CBattleForecastMode::CounterComesFirst(SLG::CWorld& world)
{
    if (EntryWeapon(Role::Defender, world) == nullptr) return false;
    const SLG::CUnit& defender = *EntryUnit(Role::Defender, world);
    const int level = defender.status.GetTalentLevel(Ability::COUNTER);
    return level >= 0 && world.GetDatabase().abilities.CanUse(defender, level, world, Ability::COUNTER, false);
}

// The counter's weapon cost plus what it spent. Later barriers on the defender must leave this
// much EN untouched.
int CBattleForecastMode::CounterCommitted(const CBattleExchange& exchange) const
{
    if (!exchange.CounterTookPlace()) return 0;
    const CBattleActionPart& counter = exchange.records[Role::Defender].action;
    return counter.enCost + counter.enSpent;
}

void CBattleForecastMode::RunNormalOrder(SLG::CWorld& world)
{
    CBattleExchange& exchange = *world.exchange;
    // Captured before the attack, because RollDamage clears the endure flag.
    const bool endured = Flag(*EntryUnit(Role::Defender, world), SpiritEndure);
    ResolveStrike(Role::Attacker, Role::Defender, 0, 0, world, 0);
    const CBattleActionPart& attack = exchange.records[Role::Attacker].action;
    const bool counter = EntryWeapon(Role::Defender, world) != nullptr;
    if (exchange.records[Role::Defender].reaction.outcome != OutcomeMissed &&
        EntryUnit(Role::SupportDefender, world) != nullptr) {
        InterceptBySupportDefender(world, 0, endured);
        // The support defender took the attack, so the counter is not gated on destroyed. It pays
        // from 0 spent, because the intercept cleared the defender's reaction enSpent.
        if (counter) ResolveStrike(Role::Defender, Role::Attacker, 0, attack.enCost + attack.enSpent, world, 0);
    } else if (!attack.destroyed && counter) {
        // The counter must fit beside the EN the defender's barriers spent during the attack; the
        // attack's cost and spend bind the attacker's barriers.
        ResolveStrike(Role::Defender, Role::Attacker, exchange.records[Role::Defender].reaction.enSpent,
                      attack.enCost + attack.enSpent, world, 0);
    }
}

void CBattleForecastMode::RunCounterFirst(SLG::CWorld& world)
{
    CBattleExchange& exchange = *world.exchange;
    // The counter goes first, with nothing spent and nothing committed.
    ResolveStrike(Role::Defender, Role::Attacker, 0, 0, world, 0);
    // A counter that failed its EN check never happened, so it is not shown.
    if (exchange.CounterTookPlace()) {
        exchange.records[Role::Defender].action.Add(Ability::COUNTER);
        // A destroying counter ends the exchange; RunSupportAttack also stops on this flag.
        if (exchange.records[Role::Defender].action.destroyed) return;
    }
    // Read after the counter and before the attack, since only the attack can use up the endure
    // flag.
    const bool endured = Flag(*EntryUnit(Role::Defender, world), SpiritEndure);
    // EN the attacker paid for barriers against the counter, which its attack's cost must fit
    // beside.
    const int attackerSpent = exchange.records[Role::Attacker].reaction.enSpent;
    ResolveStrike(Role::Attacker, Role::Defender, attackerSpent, CounterCommitted(exchange), world, 0);
    if (exchange.records[Role::Defender].reaction.outcome != OutcomeMissed &&
        EntryUnit(Role::SupportDefender, world) != nullptr) {
        InterceptBySupportDefender(world, attackerSpent, endured);
    }
}

void CBattleForecastMode::InterceptBySupportDefender(SLG::CWorld& world, int enSpent, bool defenderEndured)
{
    CBattleExchange& exchange = *world.exchange;
    SLG::CUnit& supportDefender = *EntryUnit(Role::SupportDefender, world);
    // Discards the first resolution's damage, critical and destroyed mark before the attack is
    // resolved again.
    exchange.records[Role::Attacker].action.Clear();
    LinkTo(exchange.records[Role::SupportDefender].unit, &supportDefender);
    // In both orders, so that the battle demo finds the support defender's
    // reaction lines also after a counter that came first.
    exchange.records[Role::SupportDefender].reaction.messageFileId = supportDefender.status.demoMessageId;
    // The defender was never struck: its 不 and its barriers are its own
    // again. It keeps the discarded outcome, which the battle demo shows.
    Flag(*EntryUnit(Role::Defender, world), SpiritEndure) = defenderEndured;
    CBattleReactionPart& defenderReaction = exchange.records[Role::Defender].reaction;
    // The barriers recorded against the discarded attack are dropped along with their EN.
    defenderReaction.abilities.clear();
    defenderReaction.enSpent = 0;
    // Against the support defender there is no hit roll, no endure and no committed EN, so it is
    // always hit and any barrier is checked against its full EN.
    ResolveStrike(Role::Attacker, Role::SupportDefender, enSpent, 0, world, 0);
}

void CBattleForecastMode::RunSupportAttack(SLG::CWorld& world)
{
    CBattleExchange& exchange = *world.exchange;
    const CBattleRecord& attacker = exchange.records[Role::Attacker];
    const CBattleRecord& defender = exchange.records[Role::Defender];
    // No support attack once either main participant is destroyed.
    if (attacker.action.destroyed || defender.action.destroyed) return;
    SLG::CUnit* supportAttacker = EntryUnit(Role::SupportAttacker, world);
    if (supportAttacker == nullptr || EntryWeapon(Role::SupportAttacker, world) == nullptr) return;
    LinkTo(exchange.records[Role::SupportAttacker].unit, supportAttacker);
    // The defender's barriers must leave room for both its earlier barrier spending and its
    // counter.
    const int committed = defender.reaction.enSpent + CounterCommitted(exchange);
    const bool supportDefenderNamed = EntryUnit(Role::SupportDefender, world) != nullptr;
    // The attack's damage counts toward lethality unless a support defender took it. For example,
    // 2000 pending plus 1200 against 3000 HP destroys the defender.
    const int pending = supportDefenderNamed ? 0 : attacker.action.damage;
    ResolveStrike(Role::SupportAttacker, Role::Defender, 0, committed, world, pending);
}

void CBattleForecastMode::ResolveStrike(int striker, int target, int enSpent, int enCommitted, SLG::CWorld& world,
                                        int pendingDamage)
{
    SLG::CUnit* strikerUnit = EntryUnit(striker, world);
    SLG::CUnit* targetUnit = EntryUnit(target, world);
    CWeaponAction* weapon = EntryWeapon(striker, world);
    if (strikerUnit == nullptr || targetUnit == nullptr || weapon == nullptr || !world.exchange) return;
    CBattleRecord& strike = world.exchange->records[static_cast<std::size_t>(striker)];
    CBattleRecord& struck = world.exchange->records[static_cast<std::size_t>(target)];
    // Both units are revealed even when the strike then fails its EN check.
    strikerUnit->position.revealed = true;
    targetUnit->position.revealed = true;
    int cost = weapon->weapon.enCost;
    if (strikerUnit->status.GetTalentLevel(Ability::MAGICSAVE) >= 0) cost = Scale(cost, 8, 10);
    // Only the counter is checked, and it needs strictly more EN: 30 EN with 5 spent and a cost of
    // 25 does not strike. NoStrike lands on the attacker's reaction.
    if (striker == Role::Defender && int64_t{strikerUnit->status.GetEn()} <= int64_t{enSpent} + cost) {
        struck.reaction.outcome = OutcomeNoStrike;
        return;
    }
    strike.action.enCost = cost;
    LinkTo(strike.action.weapon, weapon);
    strike.action.messageFileId = weapon->weapon.demoMessageId;
    // A support attack keeps its own outcome: the defender's holds the attack's.
    CBattleReactionPart& outcome = striker == Role::SupportAttacker ? strike.reaction : struck.reaction;
    if (striker == Role::SupportAttacker) outcome.outcome = OutcomeHit;
    const bool status = weapon->weapon.kind == WeaponKind::STATUS;
    // A strike on the support defender takes no hit draw.
    if (target != Role::SupportDefender && !RollHit(striker, target, *strikerUnit, *targetUnit, *weapon, world)) {
        outcome.outcome = OutcomeMissed;
    } else {
        outcome.outcome = OutcomeHit;
        int damage = RollDamage(striker, target, *strikerUnit, *targetUnit, *weapon, world);
        // Halving comes after endure and before the barriers and the minimum.
        if (entries_[static_cast<std::size_t>(target)].weaponOrReaction == CParticipantEntry::Defend) {
            outcome.outcome = OutcomeGuarded;
            damage /= 2;
        }
        // Status weapons have 0 damage and take neither barrier nor minimum.
        if (!status) {
            const bool noBarrier = Flag(*strikerUnit, SpiritDirectHit) || IsCollaboration(weapon->weapon.kind);
            if (noBarrier || !TryBarrier(damage, *targetUnit, outcome, enCommitted, weapon->weapon.magic, world))
                damage = std::max(damage, MinimumDamage);
        }
        SettleDamage(striker, damage, pendingDamage, *strikerUnit, *targetUnit, world);
    }
    // Direct hit is used up by any non-status strike, hit or miss.
    if (!status) Flag(*strikerUnit, SpiritDirectHit) = false;
}

bool CBattleForecastMode::RollHit(int striker, int target, SLG::CUnit& strikerUnit, SLG::CUnit& targetUnit,
                                  const CWeaponAction& weapon, SLG::CWorld& world)
{
    const bool status = weapon.weapon.kind == WeaponKind::STATUS;
    int chance = 100;
    bool afterimage = false;
    if (!status) {
        // Afterimage is used up only by a non-status strike.
        afterimage = UseUp(targetUnit, SpiritAfterimage);
        if (afterimage) {
            chance = 0;
        } else if (Flag(strikerUnit, SpiritSureHit)) {
            // 200 beats every draw, which is at most 99, and skips the dodge.
            chance = SureHitRate;
        } else {
            const CParticipantEntry& entry = entries_[static_cast<std::size_t>(striker)];
            const bool evading =
                entries_[static_cast<std::size_t>(target)].weaponOrReaction == CParticipantEntry::Evade;
            // Evading halves the rate before the modifier: a rate of 90, a modifier of 10 and an
            // evade give 55. Widened and clamped because the rate is not clamped.
            chance = static_cast<int>(
                std::clamp<int64_t>(int64_t{entry.hitRate} / (evading ? 2 : 1) + entry.hitModifier, INT32_MIN, INT32_MAX));
        }
    }
    // The draw is taken even against 閃, which promises a miss whatever it
    // gives, so that every later draw stays where it was.
    if (DrawPercent(world) > chance || afterimage) return false;
    // The dodge is asked only after the roll succeeded.
    return status || chance >= SureHitRate || !TryAbilityDodge(targetUnit, world);
}

int CBattleForecastMode::RollDamage(int striker, int target, SLG::CUnit& strikerUnit, SLG::CUnit& targetUnit,
                                    const CWeaponAction& weapon, SLG::CWorld& world)
{
    if (weapon.weapon.kind == WeaponKind::STATUS) return 0;
    // Endure returns before the critical draw, so one fewer draw is taken.
    if (target != Role::SupportDefender && UseUp(targetUnit, SpiritEndure)) return EnduredDamage;
    // The striker's role selects the formula, except against the support defender.
    const int kind = target == Role::SupportDefender ? StrikeOnSupportDefender : striker;
    int damage = CalcDamage(strikerUnit, weapon, targetUnit, kind, world);
    const int criticalRate = CalcCriticalRate(strikerUnit, weapon, targetUnit, world);
    CBattleActionPart& strike = world.exchange->records[static_cast<std::size_t>(striker)].action;
    // The critical draw comes after CalcDamage; the ×1.25 applies before the support attack's
    // ×0.75.
    strike.critical = DrawPercent(world) <= criticalRate;
    if (strike.critical) damage = Scale(damage, 125, 100);
    // A support attacker without LINKAGEATTACK deals three quarters.
    if (striker == Role::SupportAttacker && strikerUnit.status.GetTalentLevel(Ability::LINKAGEATTACK) < 0)
        damage = Scale(damage, 75, 100);
    return damage;
}

void CBattleForecastMode::SettleDamage(int striker, int damage, int pendingDamage, SLG::CUnit& strikerUnit,
                                       const SLG::CUnit& targetUnit, SLG::CWorld& world)
{
    CBattleActionPart& strike = world.exchange->records[static_cast<std::size_t>(striker)].action;
    const int hp = targetUnit.status.GetHp();
    strike.damage = damage;
    // Lethal when HP is at most the pending damage plus this damage: 1000 HP against 600 pending
    // plus 400 is lethal.
    if (int64_t{hp} > int64_t{pendingDamage} + damage) return;
    // UseUp runs before the skill comparison, so a non-support striker loses hold-back on any
    // lethal strike even when its skill is lower.
    if (striker != Role::SupportAttacker && UseUp(strikerUnit, SpiritHoldBack) &&
        strikerUnit.status.GetSkill() >= targetUnit.status.GetSkill()) {
        // Held back: the target keeps 10 HP; one at 10 or less is not healed.
        strike.damage = std::max(hp - HoldBackHp, 0);
        return;
    }
    strike.destroyed = true;
}

// CRIMSON takes precedence: a target that has it but cannot use or pay for it gets no magic
// barrier either.
bool CBattleForecastMode::TryBarrier(int& damage, const SLG::CUnit& target, CBattleRecordPart& recording,
                                     int enCommitted, bool magicWeapon, SLG::CWorld& world)
{
    const CEffectRegistry& abilities = world.GetDatabase().abilities;
    if (target.status.HasAbility(Ability::CRIMSON)) {
        if (!abilities.CanUse(target, 0, world, Ability::CRIMSON, true) || !CanPayBarrier(target, enCommitted))
            return false;
        recording.Add(Ability::CRIMSON);
        recording.enSpent += BarrierEn;
        // Spent, but powerless above its limit.
        if (damage <= CrimsonLimit) damage = 0;
        return true;
    }
    // The magic barriers stop only magic weapons.
    if (!magicWeapon) return false;
    for (const MagicBarrier& barrier : MagicBarriers) {
        if (!target.status.HasAbility(barrier.ability)) continue;
        // Only the first learned barrier is tried.
        if (!abilities.CanUse(target, 0, world, barrier.ability, true) || !CanPayBarrier(target, enCommitted))
            return false;
        recording.Add(barrier.ability);
        recording.enSpent += BarrierEn;
        // Returning true skips the minimum, so absorbed damage can reach 0.
        damage = std::max(damage - barrier.absorbed, 0);
        return true;
    }
    return false;
}

bool CBattleForecastMode::TryAbilityDodge(const SLG::CUnit& target, SLG::CWorld& world)
{
    // Consulted only after a hit roll passed, with a chance below 200, on a non-status weapon.
    return target.status.HasAbility(Ability::FORESIGHT) &&
           world.GetDatabase().abilities.CanUse(target, 0, world, Ability::FORESIGHT, true);
}

} // namespace QLN::Battle

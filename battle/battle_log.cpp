/*
 * Formats one text line per resolved or applied exchange and hands it to a single function-local
 * sink; both loggers return at once when no sink is set. Each line walks the records by role in
 * index order. TookPart decides whether a record is printed as given or as empty (resolved), or
 * skipped (applied).
 */
#include "battle/battle_log.h"

#include "database/weapon_action.h"
#include "tactics/world/unit.h"

namespace QLN::Battle {
namespace {

BattleLogSink& Sink()
{
    // A function-local static, so the sink exists at first use, whatever order the globals start
    // in.
    static BattleLogSink sink;
    return sink;
}

std::string Abilities(const std::set<int>& abilities)
{
    std::string text = "{";
    // Ids come out in set order, comma-separated: {3,7} for ids 7 and 3, and an empty set gives
    // {}.
    for (int id : abilities) text += (text.size() > 1 ? "," : "") + std::to_string(id);
    return text + "}";
}

// A record without a unit reports -1 for its id and its cell.
int UnitId(const CBattleRecord& record) { return record.unit ? record.unit->id : -1; }

int UnitCell(const CBattleRecord& record) { return record.unit ? record.unit->position.cell : -1; }

bool TookPart(const CBattleExchange& exchange, int role)
{
    switch (role) {
    case CBattleExchange::Attacker:
    // Both main parties count as taking part when either the attack resolved or the counter took
    // place.
    case CBattleExchange::Defender: return exchange.AttackResolved() || exchange.CounterTookPlace();
    case CBattleExchange::SupportAttacker: return exchange.SupportAttackTookPlace();
    // Every role after the first three is judged by whether the support defence took place.
    default: return exchange.SupportDefenceTookPlace();
    }
}

// The weapon the participant struck with; null when it made no strike.
const CWeaponAction* UsedWeapon(const CBattleExchange& exchange, int role)
{
    const CBattleRecord& record = exchange.records[static_cast<std::size_t>(role)];
    // The defender strikes only through the counter, and the support defender never matches, so it
    // always gets null.
    const bool struck = (role == CBattleExchange::Attacker && exchange.AttackResolved()) ||
                        (role == CBattleExchange::Defender && exchange.CounterTookPlace()) ||
                        (role == CBattleExchange::SupportAttacker && exchange.SupportAttackTookPlace());
    return struck ? record.action.weapon.get() : nullptr;
}

} // namespace

void SetBattleLogSink(BattleLogSink sink) { Sink() = std::move(sink); }

void LogResolvedExchange(const CBattleExchange& exchange, const AttackReach& reach)
{
    if (!Sink()) return;
    // A support record that took no part still links the unit, weapon and EN
    // cost of an earlier exchange (the reset keeps them, and every rule asks
    // the outcome instead): it is logged as the empty record it stands for.
    static const CBattleRecord noParticipant;
    std::string line = "resolved";
    for (int role = 0; role < CBattleExchange::RecordCount; ++role) {
        const CBattleRecord& record =
            TookPart(exchange, role) ? exchange.records[static_cast<std::size_t>(role)] : noParticipant;
        const CBattleActionPart& strike = record.action;
        line += "; unit " + std::to_string(UnitId(record)) + " cell " + std::to_string(UnitCell(record)) +
                " outcome " + std::to_string(record.reaction.outcome) +
                " damage " + std::to_string(strike.damage) + " critical " + std::to_string(strike.critical ? 1 : 0) +
                " destroyed " + std::to_string(strike.destroyed ? 1 : 0) + " strike " + Abilities(strike.abilities) +
                " reaction " + Abilities(record.reaction.abilities) + " cost " + std::to_string(strike.enCost) +
                " spent " + std::to_string(strike.enSpent) + "/" + std::to_string(record.reaction.enSpent);
    }
    line += "; distance " + std::to_string(reach.distance) + " range " + std::to_string(reach.minRange) + "-" +
            std::to_string(reach.maxRange);
    line += "; player " + std::to_string(exchange.attackerIsPlayer) + " background " +
            std::to_string(exchange.backgroundId);
    Sink()(line);
}

void LogAppliedExchange(const CBattleExchange& exchange)
{
    if (!Sink()) return;
    std::string line = "applied";
    for (int role = 0; role < CBattleExchange::RecordCount; ++role) {
        const CBattleRecord& record = exchange.records[static_cast<std::size_t>(role)];
        // Skipped rather than printed empty, unlike in the resolved line; a record with no unit
        // has no status to read.
        if (!record.unit || !TookPart(exchange, role)) continue;
        const CUnitStatus& status = record.unit->status;
        const CWeaponAction* weapon = UsedWeapon(exchange, role);
        line += "; unit " + std::to_string(record.unit->id) + " hp " + std::to_string(status.GetHp()) + " en " +
                std::to_string(status.GetEn()) + " ammo " +
                std::to_string(weapon != nullptr ? weapon->ammunitionLeft : -1) + " morale " +
                std::to_string(status.morale) + " state " + std::to_string(record.unit->position.state);
    }
    Sink()(line);
}

} // namespace QLN::Battle

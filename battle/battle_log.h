// The battle log of test runs: one line for every exchange resolved and one
// for every exchange applied, handed to a sink the program sets (the
// executable's --battle-log). Without a sink nothing is formatted.
#pragma once

#include <functional>
#include <string>

#include "tactics/world/battle_exchange.h"

namespace QLN::Battle {

using BattleLogSink = std::function<void(const std::string& line)>;

// An empty sink ends the log.
void SetBattleLogSink(BattleLogSink sink);
// How far the attack reached: the target's step distance as the attack
// range marked it (-1: not marked) and the weapon's range with the
// attacker's bonuses.
struct AttackReach {
    int distance = -1;
    int minRange = 0;
    int maxRange = 0;
};

// Per record: unit id, cell, outcome, damage, critical, destroyed, the
// strike's and the reaction's abilities, EN cost and both EN spent (a support
// record that took no part as an empty one: unit -1, cell -1, cost 0); then
// the attack's distance and range, the attacker-is-player and background
// fields.
void LogResolvedExchange(const CBattleExchange& exchange, const AttackReach& reach = {});
// Per participant: unit id, HP, EN, rounds left of the weapon it used,
// morale and state after the application.
void LogAppliedExchange(const CBattleExchange& exchange);

} // namespace QLN::Battle

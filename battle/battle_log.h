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
// Per record: unit id, outcome, damage, critical, destroyed, the strike's
// and the reaction's abilities, EN cost and both EN spent; then the
// attacker-is-player and background fields.
void LogResolvedExchange(const CBattleExchange& exchange);
// Per participant: unit id, HP, EN, rounds left of the weapon it used,
// morale and state after the application.
void LogAppliedExchange(const CBattleExchange& exchange);

} // namespace QLN::Battle

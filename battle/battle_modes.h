// The battle layer's modes of the exchange, handed to the map engine's mode
// registry once at start-up (the map engine never includes the battle).
#pragma once

namespace QLN::Battle {

// Modes 16 (forecast and resolution), 17 (the exchange shown), 18 (result
// application), 19 (defeat removal, also the stage event "ATTACK_DEL"), 20
// (experience and level-up) and 33 (the effect player).
void RegisterBattleModes();

} // namespace QLN::Battle

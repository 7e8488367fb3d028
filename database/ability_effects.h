// The abilities: their ids, display names, and the effect objects that
// answer their rates, their activity tests and the turn-start recoveries.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "database/effect_registry.h"

namespace QLN {

// Ability ids, as the keywords of the character file number them.
namespace Ability {
enum : int {
    SPECTER, MAGICIAN, VAMPIRE, FUNDPOWER, COUNTER,
    BACKUPATTACK, BACKUPDEFENCE, LINKAGEATTACK, ATTACKER, REVENGE,
    GUARD, BREAKLINE, HITAWAY, MAGICSAVE, BATTLESPIRIT,
    FIGHTUP, MENTAL_AVOID, MENTAL_DAMAGE, SPUP, SPRECOVER,
    CONCENT, LUCKY, MAGICBARRIER_A, MAGICBARRIER_B, MAGICBARRIER_C,
    MAGICRELEASE, SANCTUARY, ARROWBLESS, BATTLEFOLLOW, SEVENSHIELD,
    SUPERPOWER, DEMON, UNDYING, DEATH, ORIGIN,
    CRIMSON, SYNC, DIVISION, TRUECUT, SCAEPGOAT,
    FORESIGHT, FLY, SPIRITBLADE, FLOAT, HP_RECOVER_S,
    HP_RECOVER_M, HP_RECOVER_L, EN_RECOVER_S, EN_RECOVER_M, EN_RECOVER_L,
};
} // namespace Ability

// Display names by ability id (Shift-JIS); -1 is the empty slot's text.
// SPIRITBLADE has neither a name nor an object.
extern const std::map<int, std::string> AbilityNameTable;

// One object per ability id 0..49 but SPIRITBLADE; what the ability
// registry's Build enters.
std::map<int, std::shared_ptr<const CEffect>> MakeAbilityEffects();

} // namespace QLN

// Builds the exchange an exchange file describes over the loaded game
// database: each unit made as a spawned unit is (a fresh progress record at
// the file's level), one weapon object of its weapon made as the equip mode
// makes them, both owned by the world; the parts filled as the resolution
// fills them.
#pragma once

#include <string>

#include "app/exchange_file.h"

namespace QLN {
class CBattleExchange;
namespace SLG {
class CWorld;
}

// The world takes the units (ids 0-3, by record; off the map and revealed)
// and their weapon objects; the exchange is cleared first and links to
// them. False with `error` ("FILE:LINE: what") for a character or weapon
// key the database does not know; the world may then hold some units.
bool BuildExchange(const CExchangeFile& file, SLG::CWorld& world, CBattleExchange& exchange, std::string& error);

} // namespace QLN

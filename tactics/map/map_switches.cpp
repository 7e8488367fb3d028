/*
 * Storage for the four display switches, all starting off.
 */
#include "tactics/map/map_switches.h"

namespace QLN::SLG::Map {

bool MapCursorEnabled = false;
bool ShowMoveRange = false;
bool ShowAttackRange = false;
bool ShowGrid = false;

} // namespace QLN::SLG::Map

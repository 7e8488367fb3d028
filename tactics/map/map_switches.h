// The four switches of the map display, one instance each for the whole
// game: the free map cursor and the three overlays. The phase and pick modes
// set the cursor; ShowGrid follows the settings through the executable.
#pragma once

namespace QLN::SLG::Map {

extern bool MapCursorEnabled;
extern bool ShowMoveRange;
extern bool ShowAttackRange;
extern bool ShowGrid;

} // namespace QLN::SLG::Map

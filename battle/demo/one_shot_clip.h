// The demo's latched clip: once finished it keeps StateFinished, and a reset
// restarts its layers without clearing that state. The map's reaction poses
// already behave so; the demo uses the same class under its own name.
#pragma once

#include "tactics/world/unit_symbol_library.h"

namespace QLN::Demo {

using COneShotClip = SLG::CReactionClip;

} // namespace QLN::Demo

// Keeps a second copy of the game from running beside the first.
#pragma once

namespace QLN {

// True when this is the only running copy (a lock held until the process
// ends), asked again by the process that holds it too; false when another
// copy holds it.
bool CheckSingleInstance();

} // namespace QLN

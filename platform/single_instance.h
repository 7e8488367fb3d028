// Keeps a second copy of the game from running beside the first, and lets
// it bring the first one's window to the front instead.
#pragma once

namespace QLN {

// True when this is the only running copy (a lock held until the process
// ends), asked again by the process that holds it too; false when another
// copy holds it. The copy that holds it listens for a second copy's request
// to come to the front. The lock lives in $XDG_RUNTIME_DIR, or else in a
// folder of the user's own (mode 0700) in the temp folder; when that folder
// is not the user's alone the game runs unguarded (true).
bool CheckSingleInstance();

// The second copy: asks the running copy to bring its window to the front;
// false when no copy listens. Never waits.
bool AskRunningCopyToComeForward();

// The running copy, once a frame: true when a second copy has asked since
// the last call. Never waits; false in a process that holds no lock.
bool TakeComeForwardRequest();

} // namespace QLN

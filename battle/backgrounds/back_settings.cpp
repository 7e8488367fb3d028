/*
 * Defines the shared background velocity index and draw flag, and clamps the index.
 */
#include "battle/backgrounds/back_settings.h"

#include <algorithm>

namespace QLN::Battle {

int BackVelocity = 0;
bool BackDrawEnabled = false;

int ClampedBackVelocity() { return std::clamp(BackVelocity, 0, BackVelocityCount - 1); }

} // namespace QLN::Battle

// The two settings every battle background reads: the velocity index that
// picks each layer's speed, and whether the layers draw. They are
// program-wide and outlive every background; the battle demo writes them.
#pragma once

namespace QLN::Battle {

// 0 "RIGHT_10" ... 10 "STOP" ... 20 "LEFT_10", as the vel keywords number them.
extern int BackVelocity;
extern bool BackDrawEnabled;

inline constexpr int BackVelocityCount = 21;
inline constexpr int BackVelocityStop = 10;

// BackVelocity held to 0..20, so no writer can index past a speed table.
int ClampedBackVelocity();

} // namespace QLN::Battle

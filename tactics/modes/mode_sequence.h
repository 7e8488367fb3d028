// Helpers for the modes that run a fixed sequence of other modes: a table
// from a state to the mode it opens, and one from a returned mode to the
// state that follows it.
#pragma once

#include <map>

#include "framework/node.h"
#include "framework/scene_manager.h"

namespace QLN::SLG {

using StateModes = std::map<int, int>;

// Opens the mode of the mode's state; false when the state opens none.
inline bool OpenModeOfState(CCompositeNode& mode, const StateModes& modes)
{
    const auto found = modes.find(mode.GetState());
    if (found == modes.end()) return false;
    mode.GetManager()->Call(found->second, true);
    return true;
}

// Moves to the state that follows the returned mode; false when none does.
inline bool FollowReturn(CCompositeNode& mode, int returnedType, const StateModes& states)
{
    const auto found = states.find(returnedType);
    if (found == states.end()) return false;
    mode.SetState(found->second);
    return true;
}

} // namespace QLN::SLG

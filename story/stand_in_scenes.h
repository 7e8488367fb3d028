// Least forms of the campaign screens that are not written yet: hero
// selection and the intermission. Each leaves on the root
// stack what the real screen leaves and moves on in its first update, so the
// flow from the title to the ending runs; the real screens replace them.
#pragma once

#include <deque>

#include "framework/node.h"

namespace QLN {

// Starts a new campaign at the first scenario; the chapter driver's new-game
// mode follows.
class CHeroSelectStandIn : public CNodeList {
public:
    void Update(CSceneContext& context) override;
};

// Returns the next of `results` (1, go on, once they are used up): non-zero
// goes on to the next chapter, 0 back to the title.
class CIntermissionStandIn : public CNodeList {
public:
    static inline std::deque<int> results;

    void Update(CSceneContext& context) override;
};

} // namespace QLN

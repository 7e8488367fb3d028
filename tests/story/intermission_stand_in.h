// The least form of the intermission, which is not written yet: it leaves on
// the root stack what the real screen leaves and moves on in its first
// update, so the flow from the title to the ending runs.
#pragma once

#include <deque>

#include "framework/node.h"

namespace QLN {

// Returns the next of `results` (1, go on, once they are used up): non-zero
// goes on to the next chapter, 0 back to the title.
class CIntermissionStandIn : public CNodeList {
public:
    static inline std::deque<int> results;

    void Update(CSceneContext& context) override;
};

} // namespace QLN

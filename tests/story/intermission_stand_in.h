// The chapter driver's tests stand this in for the intermission: it leaves
// on the root stack what the real screen leaves and returns in its first
// update.
#pragma once

#include <deque>

#include "framework/node.h"
#include "framework/scene_manager.h"

namespace QLN {

// Returns the next of `results` (1, go on, once they are used up): non-zero
// goes on to the next chapter, 0 back to the title.
class CIntermissionStandIn : public CNodeList {
public:
    static inline std::deque<int> results;

    void Update(CSceneContext& context) override
    {
        int result = 1;
        if (!results.empty()) {
            result = results.front();
            results.pop_front();
        }
        context.PushValue(result);
        GetManager()->Return();
    }
};

} // namespace QLN

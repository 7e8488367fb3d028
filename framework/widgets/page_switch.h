// A switch of pages behind tabs: a reset re-reads only the page shown, so
// the pages not shown keep what they hold until their tab is chosen.
#pragma once

#include "framework/widgets/state_switch.h"

namespace QLN {

class CPageSwitch : public CStateSwitch {
public:
    void Reset(CSceneContext& context) override
    {
        if (CNode* page = GetCurrentChild()) page->Reset(context);
    }
};

} // namespace QLN

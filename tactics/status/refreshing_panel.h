// The status panels fill themselves in Reset; a refresh asked through the
// state field fills them again at their next update, so whoever changed the
// unit needs no more than a link to the panel.
#pragma once

#include "framework/node.h"

namespace QLN {

template <typename Panel>
class CRefreshingPanel : public Panel {
public:
    enum State { StateIdle = 0, StateRefresh = 1 };

    using Panel::Panel;
    void Update(CSceneContext& context) override
    {
        if (this->GetState() != StateRefresh) return;
        this->Reset(context);
        this->SetState(StateIdle);
    }
};

} // namespace QLN

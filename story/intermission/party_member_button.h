// A party member's figure in the party list: it shows the member's map
// figure with its party position and selects the member when pointed at or
// clicked.
#pragma once

#include "framework/widgets/unit_button.h"

namespace QLN {

class CPartyMemberButton : public CUnitButton {
public:
    // Loads the member's figure symbols again and fills the marks from its
    // values.
    void Reset(CSceneContext& context) override;
    // Both tell the list (the parent) and select the member in variable 0.
    void OnEnter(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;

    int characterId = -1;

private:
    void Report(int listState, CSceneContext& context);
};

} // namespace QLN

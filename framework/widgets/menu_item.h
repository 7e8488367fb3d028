// An entry of the title, unit command and system menus: a node list (its
// background, a choice button, a label) that turns its button's click into
// its item code in the menu's state, in the frame of the click.
#pragma once

#include "framework/node.h"

namespace QLN {

class CMenuItem : public CNodeList {
public:
    explicit CMenuItem(int itemCode = 0) : itemCode_(itemCode) {}

    int GetItemCode() const { return itemCode_; }

    // Children first, so the button's click is seen in the same frame.
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    void Update(CSceneContext& context) override;

private:
    int itemCode_;
};

} // namespace QLN

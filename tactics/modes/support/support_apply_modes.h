// The steps that carry out a support command once its effect has played:
// the spirit command's payment and effect (mode 24), the item's use
// (mode 27) and the supply's refill (mode 30). Each does its work in one
// update and returns.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CWorld;

class CSupportApplyMode : public CCompositeNode {
public:
    void Update(CSceneContext& context) override;

protected:
    virtual void Apply(CWorld& world) = 0;
};

// The user pays the charged cost (its used SP stays within 0 and its base
// SP) and the command acts on the target with the slot's full cost.
class CSpiritApplyMode : public CSupportApplyMode {
protected:
    void Apply(CWorld& world) override;
};

// The item leaves the user's list and the campaign's stock and acts on the
// user; a slot without an item does nothing.
class CItemApplyMode : public CSupportApplyMode {
protected:
    void Apply(CWorld& world) override;
};

// The target's EN and ammunition are refilled, at a cost in morale.
class CSupplyApplyMode : public CSupportApplyMode {
protected:
    void Apply(CWorld& world) override;
};

} // namespace QLN::SLG

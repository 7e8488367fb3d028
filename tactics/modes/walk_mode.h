// Mode 10: walks the acting unit's figure along the steps on the value
// stack, one step at a time, and moves the unit to where its figure ends.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {

class CUnit;
class CWorld;

namespace Map {
class CUnitFigureNode;
}

class CWalkMode : public CCompositeNode {
public:
    enum State { StateNextStep = 0, StateStepping = 1, StateArrived = 2 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    void TakeNextStep();
    void Arrive();

    CWorld* world_ = nullptr;
    CUnit* unit_ = nullptr;
    Map::CUnitFigureNode* figure_ = nullptr;
};

} // namespace QLN::SLG

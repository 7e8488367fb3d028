// Mode 19, CDefeatRemovalMode (also the stage event "ATTACK_DEL"): takes
// every unit the exchange defeated off the map, one after the other,
// through the exit mode. Only units no longer alive when it opens are
// listed, so a unit a stage hook withdrew meanwhile is passed over.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/node.h"

namespace QLN::SLG {
class CWorld;
}

namespace QLN::Battle {

class CDefeatRemovalMode : public CCompositeNode {
public:
    enum State { StateWaitExit = 0, StateRemoveNext = 1, StateDone = 2 };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;


private:
    void CollectDefeated(SLG::CWorld& world);

    std::vector<int> defeatedUnits_;
    std::size_t cursor_ = 0;
};

} // namespace QLN::Battle

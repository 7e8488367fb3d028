// Mode 23: whom a spirit command is used on. A command on the user takes it
// at once; one on an ally or an enemy offers, on the map, the cells of the
// units it can be used on, and a click on one of them picks its unit.
#pragma once

#include "tactics/modes/map_pick_mode.h"

namespace QLN::SLG {

class CSpiritTargetMode : public CMapPickMode {
public:
    // After the StateRightClick of the pick.
    static constexpr int StateSelf = 3;

    CSpiritTargetMode();

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

protected:
    // 0 for a click on an offered cell; the hover has set the target.
    int Pick(CWorld& world) override;
    void OnCancel(CWorld& world) override;

private:
    void Offer(CWorld& world, int side, int spiritId);
};

} // namespace QLN::SLG

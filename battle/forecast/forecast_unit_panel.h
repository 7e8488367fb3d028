// CForecastUnitPanel: a unit panel of the battle forecast, the map's unit
// summary with a label naming the unit's role in the exchange.
#pragma once

#include "tactics/panels/unit_panel.h"

namespace QLN::Battle {

class CForecastUnitPanel : public SLG::CUnitPanel {
public:
    static constexpr int RoleKey = 4;

    using CUnitPanel::CUnitPanel;

    void OnInit(CSceneContext& context) override;
    // "反撃" for the defender, "攻撃" for the attacker.
    void SetRoleLabel(bool isDefender);
};

} // namespace QLN::Battle

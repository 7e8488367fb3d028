// A character's weapon page, shared by the intermission's status screen and
// the map's unit detail: up to five weapon rows with the upgrade included,
// and the cost-and-effect window of the row pointed at.
#pragma once

#include <map>
#include <memory>

#include "database/chara_status.h"
#include "database/weapon_action.h"
#include "framework/node.h"
#include "framework/widgets/state_switch.h"

namespace QLN {

using WeaponActionMap = std::map<int, std::unique_ptr<CWeaponAction>>;

// The action under the weapon id in the map (made with no ammunition when
// absent), loaded from the weapon table with full ammunition and the
// status's upgrade bonus; null for an id without a record and for the
// collaboration kinds, which take no row.
CWeaponAction* BuildWeaponAction(WeaponActionMap& actions, int weaponId, const CUnitStatus& status,
                                 CSceneContext& context);
// Deletes every action of the map.
void ClearWeaponActions(WeaponActionMap& actions);

class CStatusWeaponPage : public CNodeList {
public:
    enum Key { KeyListFrame = 0, KeyCaption = 1, KeyFirstRow = 2, KeyLastRow = 6, KeyEffects = 7 };
    static constexpr int RowCount = KeyLastRow - KeyFirstRow + 1;

    // The rows report what they are pointed at before the page's own update.
    void Dispatch(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    // Refills the rows from the owner's status, in weapon-list order.
    void Reset(CSceneContext& context) override;
    // Shows the effect window of the row pointed at last.
    void Update(CSceneContext& context) override;

    CStateSwitch& GetEffects() { return *effects_; }

protected:
    // The status to show now; the base page shows none.
    virtual const CUnitStatus* FindShownStatus(CSceneContext& context) { return nullptr; }
    // The weapon action of one entry of the status's weapon list; null takes
    // no row. The base page builds it from the weapon id.
    virtual const CWeaponAction* FindWeaponAction(WeaponActionMap& actions, int entry, const CUnitStatus& status,
                                                  CSceneContext& context)
    {
        return BuildWeaponAction(actions, entry, status, context);
    }

private:
    void ShowRows(const CUnitStatus& status, CSceneContext& context);
    void HideRowsFrom(int key);

    CStateSwitch* effects_ = nullptr;   // owned as the child under KeyEffects
    int stackDepth_ = 0;
};

} // namespace QLN

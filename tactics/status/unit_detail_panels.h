// The panels of a battle unit's detail window, each filled from the unit at
// VarTargetUnit in its Reset and filled again on StateRefresh:
// the campaign header, the face, the battle status, the status sheet and
// the weapon page over the unit's weapon objects.
#pragma once

#include "framework/windows/battle_status_window.h"
#include "framework/windows/campaign_bar.h"
#include "tactics/status/refreshing_panel.h"
#include "tactics/status/status_sheet.h"
#include "tactics/status/status_weapon_page.h"

namespace QLN::SLG {

class CUnit;

// The unit the panels show; null outside a battle or when it is gone.
const CUnit* FindDetailUnit(CSceneContext& context);

// Chapter and title, the battle's money, points, turn and proficiency, and
// the rank of the campaign's proficiency.
class CUnitDetailHeader : public CRefreshingPanel<CCampaignBar> {
public:
    static constexpr int Variant = 1;

    CUnitDetailHeader() : CRefreshingPanel<CCampaignBar>(Variant) {}
    void OnInit(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;
};

class CUnitFacePanel : public CRefreshingPanel<CNodeList> {
public:
    void OnInit(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;
};

// Quickness, toughness, move, jump, nature, penalty and kills, with the
// emblem above 49 kills.
class CUnitStatusPanel : public CRefreshingPanel<CBattleStatusWindow> {
public:
    enum Key { QuickKey = 2, ToughKey = 3, MoveKey = 4, JumpKey = 5, NatureKey = 6, PenaltyKey = 7, KillsKey = 8, EmblemKey = 9 };
    static constexpr int EmblemAbove = 49;

    void Reset(CSceneContext& context) override;
};

class CUnitStatusSheet : public CStatusSheet {
protected:
    // A unit's trained abilities are already in its ability list.
    StatusSheetSubject FindSubject(CSceneContext& context) override;
};

// The rows come from the unit's weapon objects; ids without one take none.
class CUnitWeaponPage : public CStatusWeaponPage {
protected:
    const CUnitStatus* FindShownStatus(CSceneContext& context) override;
    const CWeaponAction* FindWeaponAction(WeaponActionMap& actions, int entry, const CUnitStatus& status,
                                          CSceneContext& context) override;
};

} // namespace QLN::SLG

// Mode 31: the detail window of the unit at VarTargetUnit: the campaign
// header, the face, the battle status and two pages (the status sheet and
// the weapons) chosen by two tabs, the shown page's pressed. The map is
// hidden while it is open; a right click closes it and leaves 1.
#pragma once

#include "framework/widgets/state_switch.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CUnitStatusSheet;
class CUnitWeaponPage;

class CAbilityListMode : public CWindowMode {
public:
    enum State { StateOpen = 0, StateSheet = 1, StateWeapons = 2, StateCancelled = 3, StateClosing = 4 };
    enum Key { HeaderKey = 2, FaceKey = 3, StatusKey = 4, PagesKey = 6 };
    enum Page { PageSheet = 0, PageWeapons = 1 };

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CStateSwitch& GetPages() { return *pages_; }
    CUnitStatusSheet& GetSheet() { return *sheet_; }
    CUnitWeaponPage& GetWeaponPage() { return *weapons_; }
    // The page and the pressed look of its tab.
    void ShowPage(int page);

private:
    void BuildPages(CSceneContext& context);
    void Close(CSceneContext& context);

    CStateSwitch* pages_ = nullptr;
    CUnitStatusSheet* sheet_ = nullptr;
    CUnitWeaponPage* weapons_ = nullptr;
};

} // namespace QLN::SLG

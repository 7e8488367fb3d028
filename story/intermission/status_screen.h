// The character menu's status screen: the selected member's sheet or its
// weapon page, with two tabs to switch between them, the shown page's
// pressed. The page shown stays as last chosen; the sheet comes first.
#pragma once

#include "framework/node.h"
#include "framework/widgets/state_switch.h"
#include "tactics/status/status_sheet.h"
#include "tactics/status/status_weapon_page.h"

namespace QLN {

// The sheet of the intermission's selected member, training included.
class CPartyStatusSheet : public CStatusSheet {
protected:
    StatusSheetSubject FindSubject(CSceneContext& context) override;
};

class CPartyWeaponPage : public CStatusWeaponPage {
protected:
    const CUnitStatus* FindShownStatus(CSceneContext& context) override;
};

class CStatusScreen : public CNodeList {
public:
    enum Key { KeyPages = 0, KeySheetButton = 2, KeyWeaponButton = 4 };
    enum Page { PageSheet = 0, PageWeapons = 1 };
    // The buttons' codes.
    enum State { StateIdle = 0, StateShowSheet = 1, StateShowWeapons = 2 };

    // Sets the context's sheet and weapon-page links.
    void OnInit(CSceneContext& context) override;
    // Refills both pages, shown or not.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CStateSwitch& GetPages() { return *pages_; }
    CPartyStatusSheet& GetSheet() { return *sheet_; }
    CPartyWeaponPage& GetWeaponPage() { return *weaponPage_; }
    // The page and the pressed look of its tab.
    void ShowPage(int page);

private:
    CStateSwitch* pages_ = nullptr;         // owned as the child under KeyPages
    CPartyStatusSheet* sheet_ = nullptr;    // owned by the switch
    CPartyWeaponPage* weaponPage_ = nullptr;
};

} // namespace QLN

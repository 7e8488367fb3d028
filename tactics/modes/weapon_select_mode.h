// Mode 13: the acting unit's weapon list. Up to five weapons as rows, each
// shown usable or not for the distance and height given, with the detail
// panel of the hovered row below. Leaves the chosen weapon object's id, or
// -1 when cancelled.
#pragma once

#include <array>

#include "framework/widgets/state_switch.h"
#include "framework/windows/weapon_effect_window.h"
#include "framework/windows/weapon_info_window.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CWorld;

// Mode 13's operands in the order pushed (a value tuple). A height
// difference or distance of -1 is not given; excludeStatus 1 leaves the
// STATUS weapons out.
struct WeaponListValues {
    int heightDifference = -1;
    int distance = -1;
    int excludeStatus = 0;
};

class CWeaponSelectRow : public CWeaponInfoWindow {
public:
    // Records whether the row may be chosen, then shows the weapon.
    void SetWeapon(const WeaponFacts& weapon, CSceneContext& context, bool usable) override;
    // The weapon object a click on the row hands to the list.
    void SetWeaponObject(int weaponObject) { weaponObject_ = weaponObject; }
    int GetWeaponObject() const { return weaponObject_; }
    bool IsUsable() const { return usable_; }

protected:
    // A click on a usable row hands its weapon object to the list.
    void OnClick(CSceneContext& context) override;
    // Hovering hands the row's key to the list, which shows its details.
    void OnHover(CSceneContext& context) override;

private:
    int weaponObject_ = -1;
    bool usable_ = false;
};

class CWeaponSelectMode : public CWindowMode {
public:
    enum State { StateChoosing = 0, StateChosen = 1, StateHovered = 2, StateCancelled = 3 };
    static constexpr int RowCount = 5;
    static constexpr int FirstRowKey = 5;
    static constexpr int DetailKey = 10;
    // The spirit effect under which only weapons usable after moving fire.
    static constexpr int SpiritCharge = 13;

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CWeaponSelectRow& GetRow(int row) { return *rows_[static_cast<std::size_t>(row)]; }

private:
    // Fills the rows from the unit's weapons; answers how many were listed.
    int FillRows(CWorld& world, bool excludeStatus, int distance, int heightDifference);
    void Close(CSceneContext& context);

    std::array<CWeaponSelectRow*, RowCount> rows_{};
    CStateSwitchOf<CWeaponEffectWindow>* details_ = nullptr;
};

} // namespace QLN::SLG

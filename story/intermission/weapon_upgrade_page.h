// The training page that spends campaign money on the member's weapon
// upgrade level, showing each listable weapon's attack now and at the
// prepared level.
#pragma once

#include <array>

#include "database/chara_status.h"
#include "database/weapon.h"
#include "framework/windows/weapon_info_window.h"
#include "story/intermission/level_bar.h"

namespace QLN {

// The price of weapon levels 1..10 by price class A..F; entry 0 is unused.
// Class D's first two prices and class F's free first level are as the
// game has them.
inline constexpr std::array<std::array<int, 11>, 6> WeaponLevelCostTable{{
    {0, 800, 1100, 1500, 2000, 2600, 3300, 4100, 5000, 6000, 7100},
    {0, 1000, 1400, 1900, 2500, 3200, 4000, 4900, 5900, 7000, 8200},
    {0, 1200, 1700, 2300, 3000, 3800, 4700, 5700, 6800, 8000, 9300},
    {0, 2600, 2400, 3200, 4000, 4800, 5600, 6400, 7200, 8000, 8800},
    {0, 2000, 3000, 4000, 5000, 5000, 5000, 7000, 8000, 9000, 12000},
    {0, 0, 100, 100, 100, 200, 200, 200, 300, 300, 300},
}};

// The compact weapon row with the weapon's upgrade class beside it.
class CWeaponTrainingRow : public CWeaponInfoWindow {
public:
    CWeaponTrainingRow() : CWeaponInfoWindow(true) {}

    // Keeps the weapon's upgrade class, then shows the weapon as every row
    // does; the window's own SetWeapon, which has no class to keep, stays
    // callable.
    using CWeaponInfoWindow::SetWeapon;
    void SetWeapon(const CWeapon& weapon, CSceneContext& context, bool usable);
    // The upgraded attack: the attack shown plus what the levels from + 1 ..
    // to add, highlighted when that is not 0.
    void ShowUpgrade(int fromLevel, int toLevel);

private:
    int upgradeClass_ = WeaponUpgradeClassF;
};

class CWeaponUpgradePage : public CNodeList {
public:
    enum State { StateIdle = 0, StateMinus = 1, StatePlus = 2, StateConfirm = 3 };
    enum Key {
        KeyFirstRow = 1,
        KeyLastRow = 5,
        KeyBar = 7,
        KeyMinus = 8,
        KeyPlus = 9,
        KeyLevel = 10,
        KeyPreview = 13,
        KeyPrice = 16,
        KeyRemaining = 18,
        KeyConfirmButton = 19,
    };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void Reset(CSceneContext& context) override;

    CLevelBar& GetBar() { return *bar_; }
    CWeaponTrainingRow& GetRow(int index);

private:
    void ShowRows(CSceneContext& context, const CUnitStatus* status);
    void Adjust(int delta, CSceneContext& context);
    void Commit(CSceneContext& context);
    int64_t Price() const;

    CLevelBar* bar_ = nullptr;   // owned as the child under KeyBar
    int priceClass_ = -1;        // -1: a damaged class, nothing is offered
};

} // namespace QLN

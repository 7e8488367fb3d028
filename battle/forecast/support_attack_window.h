// CSupportAttackWindow: the forecast's choice of a support attacker among
// the attacker's neighbours, its weapon and the rate it rolls.
#pragma once

#include "battle/forecast/support_window.h"

namespace QLN::Battle {

class CSupportAttackWindow : public CSupportWindow {
public:
    // The 武器選択 label after its button: it is written on the plate.
    enum Key { WeaponNameKey = 1, RateKey = 2, MarkKey = 3, WeaponButtonKey = 4, ChooseLabelKey = 5 };
    // The weapon button's click.
    static constexpr int ChooseWeapon = 3;

    void OnInit(CSceneContext& context) override;
    // Places the parts for the side, then picks the best supporter.
    void Reset(CSceneContext& context) override;
    // Acts on the last pick or click, then clears it.
    void Update(CSceneContext& context) override;

    // The support attacker named by the list-slot variable, with the
    // weapon its AI chooses.
    void SwitchOn(SLG::CWorld& world);
    void SwitchOff();
    // The support weapon's name and rate after the weapon or the
    // defender's reaction changed.
    void RecomputeRate(SLG::CWorld& world);

private:
    // The weapon object the unit's AI chooses at the window's reach, or -1.
    int ChosenWeapon(SLG::CUnit& unit, SLG::CWorld& world) const;
    int WeaponAttack(int unitId, SLG::CWorld& world) const;
};

} // namespace QLN::Battle

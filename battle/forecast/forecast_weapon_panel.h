// CForecastWeaponPanel: one column's weapon and rate panel of the battle
// forecast: the unit's figure, name, morale and spirit effects, its weapon
// or reaction, and the hit rate it rolls against.
#pragma once

#include "framework/node.h"

namespace QLN::SLG {
class CUnit;
class CWorld;
} // namespace QLN::SLG

namespace QLN::Battle {

class CForecastWeaponPanel : public CNodeList {
public:
    enum Key { FrameKey = 0, RateKey, PlateKey, FigureKey, NameKey, WeaponKey, MoraleKey, EffectsKey };

    explicit CForecastWeaponPanel(int side) : side_(side == 0 ? 0 : 1) {}

    int GetSide() const { return side_; }

    void OnInit(CSceneContext& context) override;
    // The unit's figure, name, morale and spirit effects.
    void SetUnit(SLG::CUnit& unit, SLG::CWorld& world);
    // A weapon object's name, or the text of a reaction (evade, defend,
    // cannot counter); an unknown weapon object shows no text.
    void SetWeapon(int weaponOrReaction, SLG::CWorld& world);
    void SetRate(int rate);

private:
    // Texts stand at one x on the left column and end at one x on the right.
    void ShowColumnText(int key, const std::string& cp932);

    int side_;
};

} // namespace QLN::Battle

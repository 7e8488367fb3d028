// One weapon as a row of a weapon list: kind icon, name, attribute marks,
// attack, range, height and critical correction, in warning digits when the
// weapon cannot be used. The compact row of the upgrade screen shows the
// attack and, behind an arrow, the upgraded attack instead of the range.
#pragma once

#include "framework/node.h"
#include "framework/windows/weapon_facts.h"

namespace QLN {

class CWindowBuilder;

class CWeaponInfoWindow : public CNodeList {
public:
    enum Key {
        KeyRowButton = 0,   // not compact only
        KeyKindIcon = 1,
        KeyName = 2,
        KeyMarkP = 3,       // keys 3 to 5: the attribute flags p, m, t
        KeyAttack = 6,
        KeyMinRange = 7,    // compact: the arrow
        KeyRangeDash = 8,   // compact: the upgraded attack
        KeyMaxRange = 9,
        KeyHeight = 10,
        KeyCritical = 11,
    };
    // The codes the row button reports into the window's state.
    enum Event { EventNone = 0, EventClick = 1, EventHover = 2 };

    explicit CWeaponInfoWindow(bool compact = false) : compact_(compact) {}

    void OnInit(CSceneContext& context) override;
    virtual void SetWeapon(const WeaponFacts& weapon, CSceneContext& context, bool usable);
    // A click or hover reported by the row button reaches the owner's
    // operations; the owners reset the state.
    void Update(CSceneContext& context) override;

protected:
    virtual void OnClick(CSceneContext& context) {}
    virtual void OnHover(CSceneContext& context) {}

private:
    void BuildCompactColumns(CWindowBuilder& build);
    void BuildRangeColumns(CWindowBuilder& build);
    void ShowRange(const WeaponFacts& weapon, int face);

    bool compact_;
};

} // namespace QLN

// The four support commands of the unit menu as sequences of other modes:
// a spirit command (list, target, effect, payment), an item (list, effect,
// use), and a heal or a supply (range, target, effect, application,
// experience, end of action). Each leaves its result for the menu: -1
// cancelled, 0 used, 2 the unit's action is over.
#pragma once

#include "framework/node.h"
#include "tactics/world/unit.h"

namespace QLN::SLG {

class CWorld;

// The effect player's kinds of animation that these sequences ask for.
enum SupportEffectKind : int { EffectHeal = 1, EffectSupply = 2, EffectSpirit = 3, EffectItem = 4 };

class CSpiritMode : public CCompositeNode {
public:
    enum State { StateList = 0, StateTarget = 1, StateEffect = 2, StateApply = 3, StateDone = 4 };

    void OnInit(CSceneContext& context) override { SetState(StateList); }
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;
};

class CItemMode : public CCompositeNode {
public:
    enum State { StateList = 0, StateEffect = 1, StateApply = 2, StateDone = 3 };

    void OnInit(CSceneContext& context) override { SetState(StateList); }
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;
};

// Heal and supply: the same sequence over the acting unit's heal or supply
// weapon, which differ in the effect, the mode that applies it and what
// the exchange records carry.
class CSupportActionMode : public CCompositeNode {
public:
    enum State {
        StateRange = 0,
        StateTarget = 1,
        StateEffect = 2,
        StateApply = 3,
        StateExperience = 4,
        StateEndAction = 5,
        StateDone = 6,
    };

    void OnInit(CSceneContext& context) override { SetState(StateRange); }
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

protected:
    // The weapon object of the acting unit this command uses.
    virtual int GetWeaponObject(const CUnitStatus& status) const = 0;
    virtual int GetEffectKind() const = 0;
    virtual int GetApplyMode() const = 0;
    // Record 0's damage against the target: negative heals.
    virtual int GetStrikeDamage(const CUnit& user, const CUnit& target) const = 0;

private:
    // Record 0 the acting unit with the weapon object, record 1 the target,
    // struck, so the application and the experience read this command.
    void PrepareExchange(CWorld& world) const;
};

class CHealMode : public CSupportActionMode {
public:
    static constexpr int HealPerLevel = 60;
    static constexpr int HealBase = 500;

    // Level x 60 + 500, no more than the target lacks.
    static int HealAmount(const CUnit& healer, const CUnit& target);

protected:
    int GetWeaponObject(const CUnitStatus& status) const override { return status.healWeaponId; }
    int GetEffectKind() const override { return EffectHeal; }
    int GetApplyMode() const override;
    int GetStrikeDamage(const CUnit& user, const CUnit& target) const override { return -HealAmount(user, target); }
};

class CSupplyMode : public CSupportActionMode {
protected:
    int GetWeaponObject(const CUnitStatus& status) const override { return status.supplyWeaponId; }
    int GetEffectKind() const override { return EffectSupply; }
    int GetApplyMode() const override;
    int GetStrikeDamage(const CUnit& user, const CUnit& target) const override { return 0; }
};

} // namespace QLN::SLG

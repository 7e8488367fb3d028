// CEffect, the stateless object behind one spirit command, ability or item,
// and CEffectRegistry, the objects by id. The plain registry holds the
// abilities; the spirit and item registries override only Build.
#pragma once

#include <map>
#include <memory>

#include "database/battle_view.h"
#include "database/chara_status.h"

namespace QLN {

// The exchange's record of one participant; the map engine defines it.
class CBattleRecord;

// The operations in their slot order. Expire, ApplyExtra, ExpireExtra,
// OnActivate, ModifyDamage, NoOpFirst, Consume and NoOpSecond belong to the
// interface every effect offers, but no effect of the game gives them a
// behaviour: each does nothing in every class.
class CEffect {
public:
    virtual ~CEffect() = default;

    virtual int GetValue(int level) const { return 0; }
    virtual void Equip(CUnitStatus& target, int arg) const {}
    virtual void Apply(CUnitStatus& target, int arg) const {}
    virtual void Unequip(CUnitStatus& target, int arg) const {}
    virtual void Expire(CUnitStatus& target, int arg) const {}
    virtual void ApplyExtra(CBattleUnitView& target, int arg) const {}
    virtual void ExpireExtra(CBattleUnitView& target, int arg) const {}
    virtual void OnActivate(CBattleRecord& record) const {}
    virtual void ModifyDamage(int& damage) const {}
    virtual void NoOpFirst() const {}
    // Whether the unit may use the effect now; `flag` tells the user's check
    // (true) from a target's check (false) for the spirit commands.
    virtual bool CanUse(const CBattleUnitView& unit, int levelOrCost, CBattleView& battle, bool flag) const
    {
        return false;
    }
    virtual void Consume(CUnitStatus& target, int amount) const {}
    virtual void NoOpSecond() const {}
};

class CEffectRegistry {
public:
    CEffectRegistry() = default;
    CEffectRegistry(const CEffectRegistry&) = delete;
    CEffectRegistry& operator=(const CEffectRegistry&) = delete;
    virtual ~CEffectRegistry() { Clear(); }

    // One object per id, made once when the data are loaded; this one makes
    // the abilities.
    virtual void Build();
    void Clear() { m_effects.clear(); }

    // The object of the id, null when there is none. Ids come from data and
    // saves, so every operation below does nothing (or answers 0 or false)
    // for an id without an object.
    const CEffect* Find(int id) const;

    int GetValue(int id, int level) const;
    void Apply(CUnitStatus& target, int arg, int id) const;
    void Equip(CUnitStatus& target, int arg, int id) const;
    void Unequip(CUnitStatus& target, int arg, int id) const;
    bool CanUse(const CBattleUnitView& unit, int levelOrCost, CBattleView& battle, int id, bool flag) const;

protected:
    // Ids of identical behaviour may share one object.
    void Add(int id, std::shared_ptr<const CEffect> effect) { m_effects[id] = std::move(effect); }

private:
    std::map<int, std::shared_ptr<const CEffect>> m_effects;
};

} // namespace QLN

// The registry's lookups; every operation forwards to the id's object.
#include "database/effect_registry.h"

#include "database/ability_effects.h"

namespace QLN {

void CEffectRegistry::Build()
{
    // Clear comes first, so a repeated Build replaces the ability objects instead of adding to
    // them; Add overwrites an id given twice, keeping the later object.
    Clear();
    for (auto& [id, effect] : MakeAbilityEffects()) Add(id, std::move(effect));
}

const CEffect* CEffectRegistry::Find(int id) const
{
    const auto found = m_effects.find(id);
    // find rather than operator[], so looking up an unknown id adds no null entry and works on a
    // const registry.
    return found == m_effects.end() ? nullptr : found->second.get();
}

int CEffectRegistry::GetValue(int id, int level) const
{
    const CEffect* effect = Find(id);
    return effect != nullptr ? effect->GetValue(level) : 0;
}

void CEffectRegistry::Apply(CUnitStatus& target, int arg, int id) const
{
    if (const CEffect* effect = Find(id)) effect->Apply(target, arg);
}

void CEffectRegistry::Equip(CUnitStatus& target, int arg, int id) const
{
    if (const CEffect* effect = Find(id)) effect->Equip(target, arg);
}

void CEffectRegistry::Unequip(CUnitStatus& target, int arg, int id) const
{
    if (const CEffect* effect = Find(id)) effect->Unequip(target, arg);
}

bool CEffectRegistry::CanUse(const CBattleUnitView& unit, int levelOrCost, CBattleView& battle, int id, bool flag) const
{
    const CEffect* effect = Find(id);
    // The && stops before the call when Find answered null, so an unknown id answers false, as the
    // base CEffect does.
    return effect != nullptr && effect->CanUse(unit, levelOrCost, battle, flag);
}

} // namespace QLN

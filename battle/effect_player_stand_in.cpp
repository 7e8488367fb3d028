// The effect player's least form and the battle layer's mode registration.
#include "battle/effect_player_stand_in.h"

#include "framework/scene_manager.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"

namespace QLN {

void CEffectPlayerStandIn::Update(CSceneContext& context)
{
    context.PopValue();
    GetManager()->Return();
}

void RegisterBattleModes()
{
    SLG::RegisterModeMaker(SLG::ModeEffectPlayer, [] { return std::make_unique<CEffectPlayerStandIn>(); });
}

} // namespace QLN

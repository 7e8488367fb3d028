// The effect player's least form.
#include "battle/effect_player_stand_in.h"

#include "framework/scene_manager.h"

namespace QLN {

void CEffectPlayerStandIn::Update(CSceneContext& context)
{
    context.PopValue();
    GetManager()->Return();
}

} // namespace QLN

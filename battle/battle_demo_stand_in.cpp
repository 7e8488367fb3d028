// The battle demo stand-in returns to the map scene.
#include "battle/battle_demo_stand_in.h"

#include "framework/scene_manager.h"

namespace QLN {

void CBattleDemoStandIn::Update(CSceneContext&) { GetManager()->Return(); }

} // namespace QLN

// The exchange's least forms.
#include "battle/exchange_least_forms.h"

#include <algorithm>

#include "framework/scene_manager.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

// The map scene's states around the battle demo.
constexpr int SceneStateShowDemo = 2;
constexpr int SceneStateRunning = 4;

} // namespace

// In StateAsk, a scene that exists while VarBattleAnimation is 1 is switched to the demo state and
// the mode waits; any other StateAsk case returns at once. In StateWait the mode returns once the
// scene is back at SceneStateRunning or has gone.
void CLeastAnimationMode::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    CScene* scene = world.GetOwnerScene().get();
    if (GetState() == StateAsk && scene != nullptr && world.ReadVariable(SLG::VarBattleAnimation) == 1) {
        scene->SetState(SceneStateShowDemo);
        SetState(StateWait);
    } else if (GetState() == StateAsk || scene == nullptr || scene->GetState() == SceneStateRunning) {
        GetManager()->Return();
    }
}

void CLeastExperienceMode::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    // Return is requested first, but the settling below still runs in this same update.
    GetManager()->Return();
    if (!world.exchange) return;
    for (const CBattleRecord& record : world.exchange->records) {
        const SLG::CUnit* unit = record.unit.get();
        // Only player units of the exchange that are in the plain defeated state are settled.
        if (unit == nullptr || unit->side != SLG::SidePlayer || unit->position.state != SLG::UnitDefeated) continue;
        world.GetFallenSet().insert(unit->id);
        SLG::CWorld::SideList& players = world.GetSideList(SLG::SidePlayer);
        // The id leaves the player list only while that list still holds it, so a unit already
        // removed is not removed again.
        if (std::find(players.begin(), players.end(), unit->id) != players.end())
            world.RemoveFromSide(unit->id, SLG::SidePlayer);
    }
}

} // namespace QLN::Battle

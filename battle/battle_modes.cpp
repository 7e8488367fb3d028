/*
 * Registers one maker per battle mode id. Each maker is an instantiation of Make that
 * default-constructs its mode and returns it as a composite node.
 */
#include "battle/battle_modes.h"

#include <memory>

#include "battle/apply/battle_apply_mode.h"
#include "battle/animation/battle_animation_mode.h"
#include "battle/apply/defeat_removal_mode.h"
#include "battle/effects/effect_player_mode.h"
#include "battle/experience/experience_mode.h"
#include "battle/forecast/battle_forecast_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"

namespace QLN::Battle {
namespace {

// One function shape fits the registry for every mode type; Mode must derive from CCompositeNode
// and be default-constructible.
template <typename Mode>
std::unique_ptr<CCompositeNode> Make()
{
    return std::make_unique<Mode>();
}

} // namespace

void RegisterBattleModes()
{
    SLG::RegisterModeMaker(SLG::ModeBattleForecast, Make<CBattleForecastMode>);
    SLG::RegisterModeMaker(SLG::ModeBattleAnimation, Make<CBattleAnimationMode>);
    SLG::RegisterModeMaker(SLG::ModeBattleApply, Make<CBattleApplyMode>);
    SLG::RegisterModeMaker(SLG::ModeDefeatRemoval, Make<CDefeatRemovalMode>);
    SLG::RegisterModeMaker(SLG::ModeExperience, Make<CExperienceMode>);
    SLG::RegisterModeMaker(SLG::ModeEffectPlayer, Make<CEffectPlayerMode>);
}

} // namespace QLN::Battle

// Choosing how an exchange is shown, and waiting until it has been.
#include "battle/animation/battle_animation_mode.h"

#include "database/weapon_action.h"
#include "framework/scene_manager.h"
#include "framework/sound/bgm_manager.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;

// Frames the battle theme takes to fade in once it is selected.
constexpr int MusicFadeFrames = 15;
// The effect player's kind for an exchange.
constexpr int EffectKindExchange = 0;

// -1 for a record without a weapon link, which HasDemoSymbols treats as a weapon with no symbol.
int WeaponDemoSymbol(const CBattleRecord& record)
{
    return record.action.weapon ? record.action.weapon->weapon.demoSymbolId : -1;
}

int WeaponMusic(const CBattleRecord& record)
{
    return record.action.weapon ? record.action.weapon->weapon.bgmId : -1;
}

// The unit's own theme; -1 for a record without a unit.
int CharacterMusic(const CBattleRecord& record)
{
    return record.unit ? record.unit->status.bgmId : -1;
}

} // namespace

bool CBattleAnimationMode::HasDemoSymbols(const CBattleExchange& exchange)
{
    if (WeaponDemoSymbol(exchange.records[Role::Attacker]) < 0) return false;
    // The defender's symbol is needed only after a counter. Example: attacker symbol 4, counter
    // taken, defender symbol -1: false, so the exchange is shown over the map.
    return !exchange.CounterTookPlace() || WeaponDemoSymbol(exchange.records[Role::Defender]) >= 0;
}

int CBattleAnimationMode::ChooseMusic(const CBattleExchange& exchange)
{
    const CBattleRecord& attacker = exchange.records[Role::Attacker];
    const CBattleRecord& defender = exchange.records[Role::Defender];
    // When the player attacks, the defender's theme comes first, so it wins over the player's
    // weapon and character. Example: the player attacks, the defender has -1 and the weapon 7:
    // tune 7.
    const int playerOrder[] = {CharacterMusic(defender), WeaponMusic(attacker), CharacterMusic(attacker)};
    const int otherOrder[] = {WeaponMusic(attacker), CharacterMusic(attacker), CharacterMusic(defender)};
    for (int tune : exchange.attackerIsPlayer != 0 ? playerOrder : otherOrder) {
        if (tune >= 0) return tune;
    }
    return -1;
}

void CBattleAnimationMode::OnInit(CSceneContext& context)
{
    effectPlayerCalled_ = false;
    SetState(StateEffectPlayer);
    if (!context.exchange) return;
    const CBattleExchange& exchange = *context.exchange;
    // The effect player stays the default. The demo is chosen only when the battle-animation
    // variable is nonzero and every weapon that strikes has a symbol.
    if (context.ReadVariable(SLG::VarBattleAnimation) != 0 && HasDemoSymbols(exchange)) SetState(StateStartDemo);
    const int tune = ChooseMusic(exchange);
    // A tune that is already playing is left alone, so back-to-back battles with the same theme do
    // not restart it.
    if (tune >= 0 && context.music != nullptr && tune != context.music->GetNumber()) {
        context.music->Select(tune);
        context.music->FadeIn(MusicFadeFrames);
    }
}

void CBattleAnimationMode::Update(CSceneContext& context)
{
    // dynamic_cast on a reference throws when the context is not a CWorld, so this mode only runs
    // inside the map's world.
    SLG::CBattleOwner* scene = dynamic_cast<SLG::CWorld&>(context).GetOwnerScene().get();
    switch (GetState()) {
    case StateStartDemo:
        // Without a scene to run the demo the exchange is shown on the map.
        if (scene == nullptr) {
            SetState(StateEffectPlayer);
            break;
        }
        scene->RequestDemo();
        SetState(StateWaitDemo);
        break;
    case StateEffectPlayer:
        // The flag makes the call happen once, even if Update runs again in this state before
        // OnResume moves on.
        if (effectPlayerCalled_) break;
        effectPlayerCalled_ = true;
        context.PushValue(EffectKindExchange);
        GetManager()->Call(SLG::ModeEffectPlayer, true);
        break;
    case StateWaitDemo:
        // Done once the scene reports the demo over, or at once if the scene is gone.
        if (scene == nullptr || !scene->IsDemoUnderway()) SetState(StateDone);
        break;
    case StateDone:
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CBattleAnimationMode::OnResume(int returnedType, CSceneContext& context)
{
    // Only the effect player's return ends the mode here; the demo path reaches StateDone through
    // StateWaitDemo.
    if (returnedType == SLG::ModeEffectPlayer) SetState(StateDone);
    return 0;
}

} // namespace QLN::Battle

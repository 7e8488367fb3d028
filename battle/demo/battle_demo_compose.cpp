// Turning the resolved exchange into the demo's steps: the files each
// participant names are loaded, then the strikes are laid out in the normal
// order or with the counter first. Nothing is decided once the demo plays.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/backgrounds/back_settings.h"
#include "battle/demo/battle_demo.h"
#include "battle/demo/demo_commands.h"
#include "battle/demo/demo_screen.h"
#include "battle/demo/step_keyframes.h"
#include "database/weapon_action.h"
#include "framework/config_table.h"
#include "framework/movie/movie_layer.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/unit.h"

namespace QLN::Demo {
namespace {

// The ability id that, found among the defender's action abilities while a counter took place,
// makes Compose lay out the counter before the attack.
constexpr int CounterAbility = 4;
// Passed to AddCutInStep with the ability lookup on, so GetCutInIndex maps it through its
// CounterAbility case to entry 10 plus the side offset.
constexpr int CutInCounter = 4;
// Used as a cut-in index directly, with the side index added, so each side picks its own adjacent
// entry.
constexpr int CutInBackupAttack = 2;
// The background speed is fast when the party that strikes first stands at side index 0, and slow
// otherwise.
constexpr int SlowVelocity = 5;
constexpr int FastVelocity = 15;

using Role = CBattleExchange::Role;

// Records are indexed by the role's numeric value, so the role must lie inside the records array.
const CBattleRecord& Record(const CBattleExchange& exchange, Role role)
{
    return exchange.records[static_cast<size_t>(role)];
}

std::string FileById(int id) { return ConfigTable.GetFileNameById(id); }

// Yields an empty name when the record has no unit.
std::string PoseFile(const CBattleRecord& record)
{
    return record.unit ? FileById(record.unit->status.demoSymbolId) : std::string();
}

// Yields an empty name when the action has no weapon.
std::string WeaponFile(const CBattleRecord& record)
{
    return record.action.weapon ? FileById(record.action.weapon->weapon.demoSymbolId) : std::string();
}

// The damage the struck party's reaction sees: -1 when it was missed.
int MissAwareDamage(const CBattleRecord& striker, const CBattleRecord& struck)
{
    // A strike of 0 damage that was not missed still reaches AddReactionStep as 0, which is also
    // treated as avoided there because it checks damage <= 0.
    return struck.reaction.outcome == OutcomeMissed ? -1 : striker.action.damage;
}

// Both read 0 without a unit; AddReactionStep then picks "DEATH" for any positive damage, because
// a maximum of 0 counts as nothing left.
int CurrentHp(const CBattleRecord& record) { return record.unit ? record.unit->status.GetHp() : 0; }
int MaximumHp(const CBattleRecord& record) { return record.unit ? record.unit->status.battle.hp : 0; }

} // namespace

// Every file loads before either order is composed, because the steps create their nodes by name
// from these character libraries and message tables.
void CBattleDemo::Compose(CSceneContext& parentContext)
{
    const CBattleExchange* exchange = parentContext.exchange.get();
    // Without an exchange, nothing is loaded and no step is appended.
    if (exchange == nullptr) return;
    const CBattleRecord& attacker = Record(*exchange, Role::Attacker);
    const CBattleRecord& defender = Record(*exchange, Role::Defender);
    const CBattleRecord& supporter = Record(*exchange, Role::SupportAttacker);
    const CBattleRecord& guard = Record(*exchange, Role::SupportDefender);
    const bool supportDefence = exchange->SupportDefenceTookPlace();
    const bool counter = exchange->CounterTookPlace();
    const bool supportAttack = exchange->SupportAttackTookPlace();
    CSceneContext& context = parentContext;

    // Chara 0 strikes for the attacker: its library holds the attacker's weapon file, and its
    // opponent library holds the pose file of whoever takes the blow.
    CDemoChara& striker = GetChara(0);
    LoadSymbolFile(striker, WeaponFile(attacker));
    LoadDemoMsgFile(GetAttackTable(0), FileById(attacker.action.messageFileId), context);
    striker.SetAttackLines(GetAttackTable(0).Find(attacker.action.messageName));
    // When a guard stepped in, its reaction lines go to table 3 instead of the defender's table 1;
    // React later looks lines up in the table numbered by the struck role.
    const CBattleRecord& struck = supportDefence ? guard : defender;
    LoadDemoMsgFile(GetReactionTable(supportDefence ? 3 : 1), FileById(struck.reaction.messageFileId), context);
    LoadSymbolFile(striker.GetOpponent(), PoseFile(struck));

    // With a counter, chara 1 strikes back with the defender's weapon and faces the attacker's
    // pose, and the attacker's reaction lines fill table 0. Otherwise chara 1 holds only the
    // defender's own pose file.
    CDemoChara& answerer = GetChara(1);
    if (counter) {
        LoadSymbolFile(answerer.GetOpponent(), PoseFile(attacker));
        LoadDemoMsgFile(GetAttackTable(1), FileById(defender.action.messageFileId), context);
        answerer.SetAttackLines(GetAttackTable(1).Find(defender.action.messageName));
        LoadDemoMsgFile(GetReactionTable(0), FileById(attacker.reaction.messageFileId), context);
        LoadSymbolFile(answerer, WeaponFile(defender));
    } else {
        LoadSymbolFile(answerer, PoseFile(defender));
    }

    // Chara 2 strikes for the support attacker and always faces the defender's pose.
    if (supportAttack) {
        CDemoChara& helper = GetChara(2);
        LoadSymbolFile(helper, WeaponFile(supporter));
        LoadDemoMsgFile(GetAttackTable(2), FileById(supporter.action.messageFileId), context);
        helper.SetAttackLines(GetAttackTable(2).Find(supporter.action.messageName));
        LoadSymbolFile(helper.GetOpponent(), PoseFile(defender));
        // Under a support defence, table 1 was not filled at the start, so the defender's reaction
        // lines for the support strike are loaded here.
        if (supportDefence)
            LoadDemoMsgFile(GetReactionTable(1), FileById(defender.reaction.messageFileId), context);
    }

    // Having the ability without an actual counter still gives the normal order.
    const bool counterFirst = defender.action.abilities.count(CounterAbility) != 0 && counter;
    if (counterFirst)
        ComposeCounterFirst(*exchange);
    else
        ComposeNormalOrder(*exchange);
}

// The struck role is both the reaction table and the GetDefaultPose index, and HP comes from that
// role's record.
std::unique_ptr<COneShotClip> CBattleDemo::React(const CBattleExchange& exchange, int struck, int damage, int xIndex)
{
    const CBattleRecord& record = exchange.records[static_cast<size_t>(struck)];
    return AddReactionStep(struck, CurrentHp(record), MaximumHp(record), damage, xIndex, record.reaction.messageName);
}

void CBattleDemo::ComposeNormalOrder(const CBattleExchange& exchange)
{
    // The attacker stands at x index s, and every party it strikes stands at 1 - s.
    const int s = SideIndex(exchange.attackerIsPlayer);
    const CBattleRecord& attacker = Record(exchange, Role::Attacker);
    const CBattleRecord& defender = Record(exchange, Role::Defender);
    const CBattleRecord& guard = Record(exchange, Role::SupportDefender);
    const bool supportDefence = exchange.SupportDefenceTookPlace();

    // The background runs fast when the attacker, who opens, stands at side index 0.
    Battle::BackVelocity = s == 0 ? FastVelocity : SlowVelocity;
    Append(AddEnterStep(0, s, false, true));
    // Under a support defence, the guard's reaction picks the struck pose, and AddAttackSteps
    // swaps the guard in.
    AddAttackSteps(0, attacker.action, supportDefence ? guard.reaction : defender.reaction, s, supportDefence);
    if (supportDefence)
        Append(React(exchange, Role::SupportDefender, attacker.action.damage, 1 - s));
    else
        Append(React(exchange, Role::Defender, MissAwareDamage(attacker, defender), 1 - s));
    // Once the attacker's action is marked destroyed, nothing more is laid out unless a guard took
    // that strike.
    if (attacker.action.destroyed && !supportDefence) return;

    if (exchange.CounterTookPlace()) {
        // Brings the defender's pose (chara 1) back in place of the guard (index 3) before the
        // defender counters.
        if (supportDefence) Append(AddSwapStep(1, 3, 1 - s));
        AddAttackSteps(1, defender.action, attacker.reaction, 1 - s, false);
        Append(React(exchange, Role::Attacker, MissAwareDamage(defender, attacker), s));
        if (defender.action.destroyed) return;
    }
    if (exchange.SupportAttackTookPlace()) {
        // Slides the support attacker in for the attacker at side s. Because index 2 is entering,
        // the swap also adds the backup-attack cut-in.
        Append(AddSwapStep(2, 0, s));
        AppendSupportAttack(exchange);
    }
}

void CBattleDemo::ComposeCounterFirst(const CBattleExchange& exchange)
{
    const int s = SideIndex(exchange.attackerIsPlayer);
    const CBattleRecord& attacker = Record(exchange, Role::Attacker);
    const CBattleRecord& defender = Record(exchange, Role::Defender);
    const CBattleRecord& guard = Record(exchange, Role::SupportDefender);
    const bool supportDefence = exchange.SupportDefenceTookPlace();

    // Here the defender opens at x index 1 - s, so the speed is fast when s is 1.
    Battle::BackVelocity = s == 1 ? FastVelocity : SlowVelocity;
    // The entrance stays held until its cut-in layer is attached, and only then is it moved into
    // the timeline.
    std::unique_ptr<COneShotClip> entrance = AddEnterStep(1, 1 - s, false, true);
    AddCutInStep(CutInCounter, 1 - s, 0, AddLayer(*entrance, 1, 2), true, 5, 30);
    Append(std::move(entrance));
    AddAttackSteps(1, defender.action, attacker.reaction, 1 - s, false);
    Append(React(exchange, Role::Attacker, MissAwareDamage(defender, attacker), s));
    // If the counter's action is marked destroyed, the attacker's own strike is never shown.
    if (defender.action.destroyed) return;

    AddAttackSteps(0, attacker.action, supportDefence ? guard.reaction : defender.reaction, s, supportDefence);
    if (supportDefence) {
        Append(React(exchange, Role::SupportDefender, attacker.action.damage, 1 - s));
        // Under a support defence, the guard is swapped back out for the defender after its
        // reaction, and no destroyed check follows in this branch.
        Append(AddSwapStep(1, 3, 1 - s));
    } else {
        Append(React(exchange, Role::Defender, MissAwareDamage(attacker, defender), 1 - s));
        if (attacker.action.destroyed) return;
    }

    if (exchange.SupportAttackTookPlace()) {
        // The defender's pose slides off its side. The support attacker then slides in at side s
        // with its cut-in on layer 1, and the record panel opens 19 frames in on layer 2.
        Append(AddEnterStep(1, 1 - s, false, false));
        std::unique_ptr<COneShotClip> arrival = AddEnterStep(2, s, false, true);
        AddCutInStep(CutInBackupAttack + s, s, 0, AddLayer(*arrival, 1, 2), false, 5, 30);
        CMovieLayer& panel = AddLayer(*arrival, 2, 2);
        panel.SetKeyframe(EmptyKeyframe(19), 0);
        AddPanelStep(CDemoPanelCommand::ShowRecord, s, Role::SupportAttacker, panel, 1);
        Append(std::move(arrival));
        AppendSupportAttack(exchange);
    }
}

// The support attacker's strike and the defender's reaction; the defender's
// HP has already lost the attack's damage unless a support defender took it.
void CBattleDemo::AppendSupportAttack(const CBattleExchange& exchange)
{
    const int s = SideIndex(exchange.attackerIsPlayer);
    const CBattleRecord& attacker = Record(exchange, Role::Attacker);
    const CBattleRecord& defender = Record(exchange, Role::Defender);
    const CBattleRecord& supporter = Record(exchange, Role::SupportAttacker);
    AddAttackSteps(2, supporter.action, supporter.reaction, s, false);
    // The subtraction runs in 64 bits so it cannot overflow, and the result is clamped back into
    // int. For example, 40 HP minus an unguarded attack of 15 gives 25.
    const int64_t hpBefore = int64_t{CurrentHp(defender)}
        - (exchange.SupportDefenceTookPlace() ? 0 : attacker.action.damage);
    // -1 marks a miss, which AddReactionStep shows as "AVOID".
    const int damage = supporter.reaction.outcome == OutcomeMissed ? -1 : supporter.action.damage;
    Append(AddReactionStep(Role::Defender, static_cast<int>(std::clamp<int64_t>(hpBefore, INT_MIN, INT_MAX)),
                           MaximumHp(defender), damage, 1 - s, supporter.reaction.messageName));
}

} // namespace QLN::Demo

/*
 * Runs a scripted duel. A stage calls Begin, then SetFighter and SetAttack, and optionally
 * SetDemoMessage, to fill the exchange taken from the context in Reset. OnInit saves the
 * battle-animation variable. Update checks that the attacker has a unit and a weapon and the
 * defender has a unit, then calls the animation mode. OnResume restores the saved variable, the
 * next Update runs AfterBattle, and the one after returns. When the check fails, the variable is
 * restored and the mode returns at once. Every record access goes through RecordAt, which rejects
 * a null exchange and out-of-range indices.
 */
#include "tactics/modes/duel_event.h"

#include <cstdio>
#include <cstdlib>

#include "database/game_database.h"
#include "framework/scene_manager.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

CBattleRecord* RecordAt(CBattleExchange* exchange, int record)
{
    // A null exchange, or an index outside 0..RecordCount-1, gives null, and every caller then
    // does nothing.
    if (exchange == nullptr || record < 0 || record >= CBattleExchange::RecordCount) return nullptr;
    return &exchange->records[static_cast<std::size_t>(record)];
}

} // namespace

void CDuelEvent::Reset(CSceneContext& context)
{
    exchange_ = context.exchange;
}

void CDuelEvent::OnInit(CSceneContext& context)
{
    // The value is saved on each opening so Restore can write back what was in force before the
    // duel.
    savedAnimation_ = context.ReadVariable(VarBattleAnimation);
    SetState(StateAnimation);
}

void CDuelEvent::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    switch (GetState()) {
    case StateAnimation:
        if (!CanShow()) {
            // A message is logged only when the QLN_LOG environment variable is set.
            if (std::getenv("QLN_LOG") != nullptr) std::fputs("duel: a fighter or the weapon is missing\n", stderr);
            Restore(world);
            SetState(StateDone);
            GetManager()->Return();
            break;
        }
        GetManager()->Call(ModeBattleAnimation, true);
        // StateIdle does nothing until OnResume sees the animation return.
        SetState(StateIdle);
        break;
    case StateAfterBattle:
        AfterBattle(world);
        // AfterBattle runs once; StateDone then returns on the following Update.
        SetState(StateDone);
        break;
    case StateDone:
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CDuelEvent::OnResume(int returnedType, CSceneContext& context)
{
    if (returnedType == ModeBattleAnimation) {
        Restore(dynamic_cast<CWorld&>(context));
        SetState(StateAfterBattle);
    }
    return 0;
}

bool CDuelEvent::CanShow() const
{
    const CBattleRecord* attacker = RecordAt(exchange_.get(), CBattleExchange::Attacker);
    const CBattleRecord* defender = RecordAt(exchange_.get(), CBattleExchange::Defender);
    // Both records must exist, and the attacker needs both a unit and a weapon.
    return attacker != nullptr && attacker->unit && attacker->action.weapon && defender != nullptr && defender->unit;
}

void CDuelEvent::Restore(CWorld& world)
{
    world.GetVariable(VarBattleAnimation) = savedAnimation_;
}

void CDuelEvent::Begin(bool attackerIsPlayer)
{
    if (exchange_) {
        // The exchange is reset before attackerIsPlayer is written, so the flag keeps the new
        // value.
        exchange_->Reset();
        exchange_->attackerIsPlayer = attackerIsPlayer ? 1 : 0;
    }
    SetState(StateAnimation);
}

void CDuelEvent::SetFighter(CWorld& world, int unitId, int record)
{
    CBattleRecord* target = RecordAt(exchange_.get(), record);
    if (target == nullptr) return;
    CUnit* unit = world.GetUnit(unitId);
    // An unknown id clears the record's unit instead of keeping the previous one.
    target->unit = unit != nullptr ? CSmartPointer<CUnit>::Link(unit) : CSmartPointer<CUnit>();
    if (record != CBattleExchange::Attacker) return;
    const Map::CMapCell* cell = unit != nullptr ? world.GetCell(unit->position.cell) : nullptr;
    // Only the attacker record sets the background; an attacker with no unit or no cell gives
    // background 0.
    exchange_->backgroundId = cell != nullptr ? cell->terrain.backgroundId : 0;
}

void CDuelEvent::SetFighterByName(CWorld& world, std::string_view unitName, int record)
{
    SetFighter(world, world.GetStageProgram().FindUnitId(unitName), record);
}

void CDuelEvent::SetAttack(CWorld& world, int recordA, int recordB, std::string_view weaponName, int damage,
                           bool destroyed, const std::string& messageKey, int outcome, const std::string& reactionText,
                           bool own)
{
    CBattleRecord* striker = RecordAt(exchange_.get(), recordA);
    // With own set, the reaction goes into the striker's own record, but its message id still
    // comes from record b's character.
    CBattleRecord* struck = RecordAt(exchange_.get(), own ? recordA : recordB);
    if (striker == nullptr || struck == nullptr) return;
    CWeaponAction* weapon = nullptr;
    // A striker without a unit, or without a weapon of that name, leaves the weapon empty and the
    // message id -1; for the attacker record, CanShow then fails.
    if (striker->unit) weapon = world.GetWeapon(striker->unit->FindWeaponObjectByName(weaponName, world));
    CBattleActionPart& strike = striker->action;
    strike.weapon = weapon != nullptr ? CSmartPointer<CWeaponAction>::Link(weapon) : CSmartPointer<CWeaponAction>();
    strike.damage = damage;
    strike.destroyed = destroyed;
    strike.messageFileId = weapon != nullptr ? weapon->weapon.demoMessageId : -1;
    strike.messageName = messageKey;
    CBattleReactionPart& reaction = struck->reaction;
    reaction.messageFileId = DemoMessageOf(world, recordB);
    reaction.outcome = outcome;
    reaction.messageName = reactionText;
}

void CDuelEvent::SetDemoMessage(CWorld& world, const std::string& text)
{
    CBattleRecord* supporter = RecordAt(exchange_.get(), CBattleExchange::SupportDefender);
    if (supporter == nullptr) return;
    // The supporter's reaction is always marked guarded, and its message id comes from its own
    // character.
    supporter->reaction.messageFileId = DemoMessageOf(world, CBattleExchange::SupportDefender);
    supporter->reaction.outcome = OutcomeGuarded;
    supporter->reaction.messageName = text;
}

int CDuelEvent::DemoMessageOf(CWorld& world, int record) const
{
    const CBattleRecord* fighter = RecordAt(exchange_.get(), record);
    if (fighter == nullptr || !fighter->unit) return -1;
    const CChara* chara = world.GetDatabase().charas.Find(fighter->unit->status.characterId);
    // A missing record, unit or character entry gives -1.
    return chara != nullptr ? chara->demoMessageId : -1;
}

} // namespace QLN::SLG

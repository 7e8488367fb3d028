// The forecast's opening, its choices, and its cancel or confirmation.
#include "battle/forecast/battle_forecast_mode.h"

#include <algorithm>
#include <cstdlib>

#include "battle/forecast/forecast_choice_window.h"
#include "battle/forecast/forecast_unit_panel.h"
#include "battle/forecast/forecast_weapon_panel.h"
#include "battle/forecast/support_attack_window.h"
#include "battle/forecast/support_defence_window.h"
#include "battle/forecast/support_frame.h"
#include "battle/formulas/battle_formulas.h"
#include "database/ability_effects.h"
#include "database/game_database.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/script/value_tuple.h"
#include "framework/windows/window_builder.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/weapon_select_mode.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

// Shown rates are clamped: 250 shows as 200 and -5 as 0.
constexpr int ShownRateMaximum = 200;

int ShownRate(int rate) { return std::clamp(rate, 0, ShownRateMaximum); }

// The weapon list leaves STATUS weapons out: a STATUS "counter" or support
// would boost the enemy it strikes.
constexpr int ListWithoutStatus = 1;

void SetInputLocked(CSceneContext& context, bool locked)
{
    if (context.input != nullptr) context.input->SetLocked(locked);
}

} // namespace

// Whether a unit on one cell can act on another. Usable FLY always allows it; otherwise the height
// gap must be within the unit's jump, so heights 3 and 6 need a jump of 3 or more.
bool CanReachHeight(const SLG::CUnit& unit, const SLG::Map::CMapCell& from, const SLG::Map::CMapCell& to,
                    SLG::CWorld& world)
{
    // FLY counts as the movement modes count it, so a unit flies in both places or in neither.
    if (unit.status.GetTalentLevel(Ability::FLY) >= 0 &&
        world.GetDatabase().abilities.CanUse(unit, 0, world, Ability::FLY, true))
        return true;
    return std::abs(to.terrain.height - from.terrain.height) <= unit.status.GetJump();
}

void CBattleForecastMode::Reset(CSceneContext& context)
{
    // Reset builds every window from scratch. OnInit only fills them, and it leaves them alone
    // when Reset never ran.
    DeleteAllChildren();
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CForecastUnitPanel>(0), OpponentPanelKey).OnInit(context);
    // The opponent column sits at x 30 and the player column at x 321. Weapon panels are at y 58
    // and support frames at y 220.
    AddInitialisedWindow(build, std::make_unique<CForecastWeaponPanel>(0), OpponentWeaponKey, 30, 58, context);
    build.Add(std::make_unique<CForecastUnitPanel>(1), PlayerPanelKey).OnInit(context);
    AddInitialisedWindow(build, std::make_unique<CForecastWeaponPanel>(1), PlayerWeaponKey, 321, 58, context);
    AddInitialisedWindow(build, std::make_unique<CSupportFrame>(0), LeftSupportFrameKey, 30, 220, context);
    AddInitialisedWindow(build, std::make_unique<CSupportFrame>(1), RightSupportFrameKey, 321, 220, context);
    build.Add(std::make_unique<CSupportAttackWindow>(), SupportAttackKey).OnInit(context);
    build.Add(std::make_unique<CSupportDefenceWindow>(), SupportDefenceKey).OnInit(context);
    AddInitialisedWindow(build, std::make_unique<CForecastChoiceWindow>(), ChoiceKey, 341, 370, context);
    // Both support windows read the same entries_ array, so a change to a support entry reaches
    // both of them.
    BuiltChild<CSupportWindow>(*this, SupportAttackKey).SetEntries(&entries_);
    BuiltChild<CSupportWindow>(*this, SupportDefenceKey).SetEntries(&entries_);
    // The glide's end and timing are fixed here; StartGlide takes the start from the mouse on each
    // opening.
    glide_.end = CTransform{};
    glide_.end.x = GlideEndX;
    glide_.end.y = GlideEndY;
    glide_.frames = GlideFrames;
    glide_.edging = GlideEdging;
}

void CBattleForecastMode::OnInit(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    // Clearing every entry keeps nothing from the previous forecast.
    entries_.fill(CParticipantEntry{});
    playerAttacks_ = world.GetVariable(SLG::VarSide) == SLG::SidePlayer;
    // -1 stands until the defender's cell marker gives an attack range.
    distance_ = -1;
    heightDifference_ = 0;
    SLG::CUnit* attacker = world.GetActingUnit();
    CWeaponAction* weapon = world.GetWeapon(world.GetVariable(SLG::VarWeapon));
    SLG::CUnit* defender = world.GetUnit(world.GetVariable(SLG::VarTargetUnit));
    // Without all three the entries stay empty and nothing is resolved or
    // shown: the forecast confirms at once.
    SetVisible(false);
    if (attacker == nullptr || weapon == nullptr || defender == nullptr) {
        // The exchange's log line says why nothing was resolved.
        SetState(ForecastConfirm);
        return;
    }
    // The glide starts before the entries are filled; Update moves the mouse while the state is
    // ForecastGliding.
    StartGlide(world);
    const SLG::Map::CMapCell* attackerCell = world.GetCell(attacker->position.cell);
    const SLG::Map::CMapCell* defenderCell = world.GetCell(defender->position.cell);
    if (defenderCell != nullptr && defenderCell->GetMarker() != nullptr)
        distance_ = defenderCell->GetMarker()->attackRange;
    if (attackerCell != nullptr && defenderCell != nullptr)
        heightDifference_ = std::abs(attackerCell->terrain.height - defenderCell->terrain.height);
    // Distance and height gap must be set before this, because both fills pass them to the
    // hit-rate and counter-weapon choices.
    FillAttacker(world, *attacker, *weapon, *defender);
    FillDefender(world, *attacker, *weapon, *defender);
    // A mode never reset has no windows: the entries alone are its work.
    if (FindChild(ChoiceKey) == nullptr) return;
    SetVisible(true);
    FillWindows(*attacker, *defender, weapon->weapon.kind == WeaponKind::STATUS, world);
}

void CBattleForecastMode::FillWindows(SLG::CUnit& attacker, SLG::CUnit& defender, bool statusWeapon,
                                      SLG::CWorld& world)
{
    auto& supportAttack = BuiltChild<CSupportAttackWindow>(*this, SupportAttackKey);
    auto& supportDefence = BuiltChild<CSupportDefenceWindow>(*this, SupportDefenceKey);
    // A STATUS weapon gets no support: a support defender would intercept the boost.
    for (CSupportWindow* window : {static_cast<CSupportWindow*>(&supportAttack),
                                   static_cast<CSupportWindow*>(&supportDefence)}) {
        // Both windows get the reach and lose their old candidates, even when a STATUS weapon
        // leaves them empty.
        window->SetReach(distance_, heightDifference_);
        window->ClearSlots();
    }
    if (!statusWeapon) {
        FindSupportAttackers(attacker, supportAttack, world);
        FindSupportDefenders(defender, supportDefence, world);
    }
    auto& choice = BuiltChild<CForecastChoiceWindow>(*this, ChoiceKey);
    choice.Reset(world);
    const bool playerAttacks = playerAttacks_;
    // The player's unit always goes in the right column: the attacker when the player attacks, the
    // defender otherwise. The entry index follows the unit, 1 for the defender and 0 for the
    // attacker.
    SLG::CUnit& left = playerAttacks ? defender : attacker;
    SLG::CUnit& right = playerAttacks ? attacker : defender;
    ShowColumn(OpponentPanelKey, OpponentWeaponKey, left, entries_[playerAttacks ? 1 : 0], playerAttacks, world);
    ShowColumn(PlayerPanelKey, PlayerWeaponKey, right, entries_[playerAttacks ? 0 : 1], !playerAttacks, world);
    // The player's support window is the active one: support attack when attacking, support
    // defence when defending.
    supportAttack.SetActiveSide(playerAttacks);
    supportDefence.SetActiveSide(!playerAttacks);
    supportAttack.Reset(world);
    supportDefence.Reset(world);
    // Only a defending player chooses a reaction. The cursor is shown, and Evade or Defend is
    // preselected when the defender's entry already holds it.
    if (playerAttacks) return;
    if (world.input != nullptr) world.input->SetCursorVisible(true);
    const int reaction = entries_[CBattleExchange::Defender].weaponOrReaction;
    if (reaction == CParticipantEntry::Evade) choice.SelectReaction(CForecastChoiceWindow::EvadeKey);
    if (reaction == CParticipantEntry::Defend) choice.SelectReaction(CForecastChoiceWindow::DefendKey);
}

void CBattleForecastMode::ShowColumn(int panelKey, int weaponKey, SLG::CUnit& unit, const CParticipantEntry& entry,
                                     bool isDefender, SLG::CWorld& world)
{
    auto& panel = BuiltChild<CForecastUnitPanel>(*this, panelKey);
    panel.SetUnit(unit);
    panel.SetRoleLabel(isDefender);
    auto& weapon = BuiltChild<CForecastWeaponPanel>(*this, weaponKey);
    weapon.SetUnit(unit, world);
    weapon.SetWeapon(entry.weaponOrReaction, world);
    // The modifier is added before clamping: 85 + 20 shows 105, and 190 + 30 shows 200.
    weapon.SetRate(ShownRate(entry.hitRate + entry.hitModifier));
}

// Offers each unit on a neighbouring cell that can reach the centre's height and passes accepts.
// Cells or unit ids that do not resolve are skipped.
template <typename Accepts>
void CBattleForecastMode::FindNeighbours(int cell, CSupportWindow& window, SLG::CWorld& world, Accepts accepts)
{
    SLG::Map::CMapCell* centre = world.GetCell(cell);
    if (centre == nullptr) return;
    for (int neighbour : centre->terrain.neighbours) {
        SLG::Map::CMapCell* standing = world.GetCell(neighbour);
        SLG::CUnit* unit = standing != nullptr ? world.GetUnit(standing->GetFigureUnitId()) : nullptr;
        if (unit != nullptr && CanReachHeight(*unit, *standing, *centre, world) && accepts(*unit))
            window.AddCandidate(unit->id);
    }
}

void CBattleForecastMode::FindSupportAttackers(const SLG::CUnit& attacker, CSupportAttackWindow& window,
                                               SLG::CWorld& world)
{
    FindNeighbours(attacker.position.cell, window, world, [&](SLG::CUnit& unit) {
        // A support attacker needs the attacker's side, the ready state, support attacks left, and
        // a weapon choice of 0 or more at this distance and height.
        return unit.side == attacker.side && unit.position.state == SLG::UnitReady &&
               unit.status.supportAttacks > 0 && unit.PickCounterWeapon(distance_, heightDifference_, world) >= 0;
    });
}

void CBattleForecastMode::FindSupportDefenders(const SLG::CUnit& defender, CSupportDefenceWindow& window,
                                               SLG::CWorld& world)
{
    FindNeighbours(defender.position.cell, window, world, [&](SLG::CUnit& unit) {
        // A support defender needs only the defender's side and support defences left; its state
        // is not checked.
        return unit.side == defender.side && unit.status.supportDefences > 0;
    });
}

void CBattleForecastMode::FillAttacker(SLG::CWorld& world, const SLG::CUnit& attacker, const CWeaponAction& weapon,
                                       const SLG::CUnit& defender)
{
    CParticipantEntry& entry = entries_[CBattleExchange::Attacker];
    entry.unitId = attacker.id;
    entry.weaponOrReaction = world.GetVariable(SLG::VarWeapon);
    // A STATUS weapon always hits: rate 100, no modifier.
    if (weapon.weapon.kind == WeaponKind::STATUS) {
        entry.hitRate = 100;
        entry.hitModifier = 0;
    } else {
        SetRate(entry, attacker, weapon, defender, world);
    }
}

void CBattleForecastMode::FillDefender(SLG::CWorld& world, const SLG::CUnit& attacker, const CWeaponAction& weapon,
                                       SLG::CUnit& defender)
{
    CParticipantEntry& entry = entries_[CBattleExchange::Defender];
    entry.unitId = defender.id;
    // The entry starts as CannotCounter, and a STATUS attack leaves it that way.
    entry.weaponOrReaction = CParticipantEntry::CannotCounter;
    if (weapon.weapon.kind == WeaponKind::STATUS) return;
    // A reaction (a wall defends), or a weapon object to counter with.
    const int choice = defender.PickCounterWeapon(distance_, heightDifference_, world);
    if (choice < 0) {
        // A negative choice is a reaction, kept without a rate.
        entry.weaponOrReaction = choice;
        return;
    }
    // A weapon id without an object never counters.
    const CWeaponAction* counter = world.GetWeapon(choice);
    if (counter == nullptr) return;
    entry.weaponOrReaction = choice;
    SetRate(entry, defender, *counter, attacker, world);
}

void CBattleForecastMode::SetRate(CParticipantEntry& entry, const SLG::CUnit& striker, const CWeaponAction& weapon,
                                  const SLG::CUnit& target, SLG::CWorld& world) const
{
    // Cannot-hit becomes rate 0 and sure-hit becomes SureHitRate, both without a modifier. Any
    // other rate also gets the striker's modifier against the target.
    const int rate = CalcHitRate(striker, weapon, target, distance_, world, false);
    entry.hitModifier = 0;
    if (rate == HitRateCannotHit) {
        entry.hitRate = 0;
    } else if (rate == HitRateSureHit) {
        entry.hitRate = SureHitRate;
    } else {
        entry.hitRate = rate;
        entry.hitModifier = GetHitModifier(striker, target, world);
    }
}

void CBattleForecastMode::Update(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    // Each handled state either returns to ForecastWaiting or finishes the mode; ForecastWaiting
    // itself does nothing.
    switch (GetState()) {
    case ForecastGliding: Glide(world); break;
    // Cancel pushes -1 as the result.
    case ForecastCancel: Finish(-1, world); break;
    case ForecastConfirm:
        // Confirm runs the exchange and pushes VarBattleAnimation as the result. It also hides the
        // cursor that was shown for a defending player.
        RunExchange(world);
        if (!playerAttacks_ && world.input != nullptr) world.input->SetCursorVisible(false);
        Finish(world.GetVariable(SLG::VarBattleAnimation), world);
        break;
    case ForecastChooseCounter:
        OpenWeaponList(entries_[CBattleExchange::Defender].unitId, world);
        SetState(ForecastWaiting);
        break;
    case ForecastEvade:
    case ForecastDefend:
        // A reaction replaces any counter weapon. The rates are refreshed because Evade halves the
        // attacker's rate.
        entries_[CBattleExchange::Defender].weaponOrReaction =
            GetState() == ForecastEvade ? CParticipantEntry::Evade : CParticipantEntry::Defend;
        UpdateCounterRate(world);
        SetState(ForecastWaiting);
        break;
    case ForecastChooseSupportWeapon:
        // Stays the sub-state while the list runs: its answer is the support weapon.
        if (entries_[CBattleExchange::SupportAttacker].unitId >= 0)
            OpenWeaponList(entries_[CBattleExchange::SupportAttacker].unitId, world);
        else
            SetState(ForecastWaiting);
        break;
    default: break;
    }
}

void CBattleForecastMode::StartGlide(SLG::CWorld& world)
{
    SetState(ForecastGliding);
    // Without input, the glide starts from a default transform.
    glide_.start = CTransform{};
    if (world.input != nullptr) {
        world.input->SetMouseHeld(true);
        world.input->GetMousePos(glide_.start.x, glide_.start.y);
    }
    glide_.Restart();
}

void CBattleForecastMode::Glide(SLG::CWorld& world)
{
    glide_.Step();
    if (world.input != nullptr) world.input->SetMousePos(glide_.current.x, glide_.current.y);
    // Each update moves the mouse one step. At the end the mouse is released and input unlocked.
    if (!glide_.IsAtEnd()) return;
    SetState(ForecastWaiting);
    if (world.input != nullptr) world.input->SetMouseHeld(false);
    SetInputLocked(world, false);
}

void CBattleForecastMode::Finish(int result, SLG::CWorld& world)
{
    // The result goes onto the world's value stack before Return, for the calling mode to read.
    world.PushValue(result);
    SetInputLocked(world, true);
    // Nothing more happens until the next opening.
    SetState(ForecastWaiting);
    GetManager()->Return();
}

void CBattleForecastMode::OpenWeaponList(int unitId, SLG::CWorld& world)
{
    // Input stays locked while the list runs; OnResume unlocks it.
    SetInputLocked(world, true);
    const SLG::WeaponListValues operands{
        .heightDifference = heightDifference_, .distance = distance_, .excludeStatus = ListWithoutStatus};
    PushValues(operands, world);
    // The acting unit is swapped to the listed unit, because the list reads that variable;
    // OnResume restores it.
    savedActingUnit_ = world.GetVariable(SLG::VarActingUnit);
    world.GetVariable(SLG::VarActingUnit) = unitId;
    GetManager()->Call(SLG::ModeWeaponSelect, true);
}

int CBattleForecastMode::OnResume(int returnedType, CSceneContext& context)
{
    // Any other returned mode leaves the forecast as it is.
    if (returnedType != SLG::ModeWeaponSelect) return 0;
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    world.GetVariable(SLG::VarActingUnit) = savedActingUnit_;
    // A cancelled list changes nothing.
    if (world.CountValues() > 0) {
        // A negative top value is a cancel: it is popped without taking a weapon.
        if (world.TopValue() >= 0) TakeListedWeapon(world.TopValue(), world);
        world.PopValue();
    }
    // The state is reset only after TakeListedWeapon has read it to tell a support choice from a
    // counter.
    SetState(ForecastWaiting);
    SetInputLocked(world, false);
    return 0;
}

void CBattleForecastMode::TakeListedWeapon(int weaponObject, SLG::CWorld& world)
{
    if (GetState() == ForecastChooseSupportWeapon) {
        entries_[CBattleExchange::SupportAttacker].weaponOrReaction = weaponObject;
        BuiltChild<CSupportAttackWindow>(*this, SupportAttackKey).RecomputeRate(world);
        return;
    }
    entries_[CBattleExchange::Defender].weaponOrReaction = weaponObject;
    UpdateCounterRate(world);
    // A weapon taken for the defender marks the Counter choice in the window.
    BuiltChild<CForecastChoiceWindow>(*this, ChoiceKey).SelectReaction(CForecastChoiceWindow::CounterKey);
}

void CBattleForecastMode::UpdateCounterRate(SLG::CWorld& world)
{
    CParticipantEntry& defender = entries_[CBattleExchange::Defender];
    const CParticipantEntry& attacker = entries_[CBattleExchange::Attacker];
    auto& defenderPanel = BuiltChild<CForecastWeaponPanel>(*this, DefenderWeaponKey());
    defenderPanel.SetWeapon(defender.weaponOrReaction, world);
    int divisor = 1;
    int shownDefenderRate = 0;
    // Evade shows the defender at 0 and halves the attacker's base rate before the modifier, so 80
    // with +10 shows 50. Other reactions show the defender at 0 and leave the attacker's rate
    // whole.
    if (defender.weaponOrReaction == CParticipantEntry::Evade) {
        divisor = 2;
    } else if (defender.weaponOrReaction >= 0) {
        const SLG::CUnit* defenderUnit = world.GetUnit(defender.unitId);
        const SLG::CUnit* attackerUnit = world.GetUnit(attacker.unitId);
        const CWeaponAction* weapon = world.GetWeapon(defender.weaponOrReaction);
        // When a unit or the weapon cannot be found, the entry keeps its previous rate.
        if (defenderUnit != nullptr && attackerUnit != nullptr && weapon != nullptr)
            SetRate(defender, *defenderUnit, *weapon, *attackerUnit, world);
        shownDefenderRate = ShownRate(defender.hitRate + defender.hitModifier);
    }
    defenderPanel.SetRate(shownDefenderRate);
    BuiltChild<CForecastWeaponPanel>(*this, AttackerWeaponKey())
        .SetRate(ShownRate(attacker.hitRate / divisor + attacker.hitModifier));
    // The support attack's shown rate halves against an evading defender too.
    BuiltChild<CSupportAttackWindow>(*this, SupportAttackKey).RecomputeRate(world);
}

} // namespace QLN::Battle

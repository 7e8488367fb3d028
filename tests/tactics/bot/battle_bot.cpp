// The battle bot: the rules that choose each unit's command, and the clicks
// that carry it out through the battle's own windows.
#include "tests/tactics/bot/battle_bot.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/forecast/forecast_choice_window.h"
#include "database/spirit_registry.h"
#include "framework/windows/yes_no_dialog.h"
#include "platform/input_script.h"
#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/map_pick_mode.h"
#include "tactics/modes/menu_mode.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/player_phase_mode.h"
#include "tactics/modes/support/support_lists.h"
#include "tactics/modes/system_menu_mode.h"
#include "tactics/modes/unit_menu_mode.h"
#include "tactics/modes/weapon_select_mode.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/world.h"
#include "tests/e2e/node_probe.h"
#include "tests/tactics/bot/reach_probe.h"

namespace QLN::SLG::Testing {
namespace {

// A cell is clicked from its screen position (the map's composed transform,
// so the view origin is in it) plus the middle of its 64 x 16 marker: the
// markers' hit rectangles overlap their neighbours', so no node's click
// point tells which cell a click lands on.
constexpr int CellCentreX = 32;
constexpr int CellCentreY = 8;
constexpr int SettleFrames = 6;
constexpr int AimFrames = 2;
// A view drag: one step of it every few frames, its ends this far inside the
// screen (the map itself is dragged: there is no node to find).
constexpr int DragStepFrames = 2;
constexpr int DragMargin = 8;
// From the cell's centre.
constexpr std::pair<int, int> AimOffsets[] = {{0, 0}, {0, -3}, {0, 3}, {-12, 0}, {12, 0}};
// Below this share of its HP a careful unit keeps out of fights.
constexpr int CarefulHpPercent = 40;

bool OnMap(const CWorld& world, const CUnit& unit)
{
    return IsUnitAlive(unit) && world.GetCell(unit.position.cell) != nullptr;
}

bool HpFull(const CUnit& unit)
{
    return unit.status.GetHp() >= unit.status.battle.hp;
}

int CountItems(const CUnit& unit)
{
    return static_cast<int>(std::count_if(unit.status.items.begin(), unit.status.items.end(),
                                          [](const CIdValue& item) { return item.id >= 0; }));
}

int SpiritSlot(const CUnit& unit, int spiritId)
{
    for (int slot = 0; slot < SpiritSlotCount; ++slot)
        if (unit.status.spiritSlots[static_cast<std::size_t>(slot)].id == spiritId) return slot;
    return -1;
}

// The screen point inside the cell; false when it is off the screen.
bool CellPoint(CWorld& world, int cell, int& x, int& y)
{
    if (!world.GetMap() || !world.GetMap()->GetCellPosition(cell, x, y, true)) return false;
    x += CellCentreX;
    y += CellCentreY;
    return x >= 0 && x < CBattleBot::ScreenWidth && y >= 0 && y < CBattleBot::ScreenHeight;
}

// Steps from one cell to another for the unit, climbing no more than it can.
int WalkDistance(CWorld& world, const CUnit& unit, int from, int to)
{
    int heightReach = 0;
    ComputeMovePoints(unit, world, heightReach);
    return CellDistance(world, from, to, heightReach);
}

bool OnScreen(CWorld& world, int cell)
{
    int x = 0;
    int y = 0;
    return CellPoint(world, cell, x, y);
}

const char* KindName(HintKind kind)
{
    switch (kind) {
    case HintKind::Item: return "item";
    case HintKind::Spirit: return "spirit";
    case HintKind::Heal: return "heal";
    case HintKind::Supply: return "supply";
    case HintKind::Suspend: return "suspend";
    default: return "rule";
    }
}

} // namespace

CBattleBot::CBattleBot(CInputScript& script, std::vector<BattleHint> hints)
    : script_(script), hints_(std::move(hints)), done_(hints_.size(), false)
{
}

void CBattleBot::SuspendOnce(bool leave)
{
    suspendAtPhaseEnd_ = true;
    leaveForTitle_ = leave;
}

void CBattleBot::BrowseWindowsOnce()
{
    abilityPending_ = true;
    browsePending_ = {CSystemMenuMode::StateObjective, CSystemMenuMode::StateDeployed, CSystemMenuMode::StateSettings};
}

std::vector<std::string> CBattleBot::MissedCommands() const
{
    std::vector<std::string> missed;
    for (std::size_t index = 0; index < hints_.size(); ++index) {
        const BattleHint& hint = hints_[index];
        if (!hint.IsCommand() || done_[index]) continue;
        std::string text = KindName(hint.kind);
        std::vector<std::string> words{hint.unit, hint.keyword};
        words.insert(words.end(), hint.targets.begin(), hint.targets.end());
        if (hint.kind == HintKind::Suspend) words = {std::to_string(hint.turn), std::to_string(hint.action)};
        for (const std::string& word : words)
            if (!word.empty()) text += " " + word;
        missed.push_back(text + " (line " + std::to_string(hint.line) + ")");
    }
    return missed;
}

void CBattleBot::AfterFrame(int frame, CWorld& world)
{
    if (frame < busyUntil_) return;
    const CSmartPointer<CModeStack>& stack = world.GetModeStack();
    if (!stack || stack->IsEmpty()) return;
    CCompositeNode* mode = stack->GetCurrentScene().get();
    if (mode == nullptr) return;
    Answer(frame, stack->GetCurrentType(), *mode, world);
}

void CBattleBot::Answer(int frame, int type, CCompositeNode& mode, CWorld& world)
{
    const int state = mode.GetState();
    switch (type) {
    case ModePlayerPhase:
        if (state == CPlayerPhaseMode::StatePointing) Point(frame, world);
        break;
    case ModeUnitMenu:
        if (state == CMenuMode::StateChoosing) Command(frame, dynamic_cast<CUnitMenuMode&>(mode), world);
        break;
    case ModeWeaponSelect:
        if (state == CWeaponSelectMode::StateChoosing || state == CWeaponSelectMode::StateHovered)
            Weapon(frame, dynamic_cast<CWeaponSelectMode&>(mode), world);
        break;
    case ModeTargetSelect:
        if (state == CMapPickMode::StatePicking) PickUnitCell(frame, world, plan_.target, plan_.action == Action::Attack);
        break;
    case ModeSpiritTarget:
        if (state == CMapPickMode::StatePicking) PickUnitCell(frame, world, plan_.target, false);
        break;
    case ModeMoveDestination:
        if (state == CMapPickMode::StatePicking) Destination(frame, world);
        break;
    case ModeSpiritList:
        if (state == CSupportListMode::StateChoosing) ListRow(frame, mode, plan_.slot);
        break;
    case ModeItemList:
        // The rows list the usable items only: the first will do.
        if (state == CSupportListMode::StateChoosing) ListRow(frame, mode, 0);
        break;
    case ModeSystemMenu:
        if (state == CMenuMode::StateChoosing) SystemMenu(frame, mode);
        break;
    case ModeSaveConfirm:
    case ModeTitleConfirm:
        if (state == CYesNoDialog::AnswerNone) AnswerQuestion(frame, type, mode);
        break;
    case ModeAbilityList:
    case ModeDeployedList:
    case ModeSystemSettings:
        NoteWindow(type);
        RightClick(frame);
        break;
    case ModeBattleForecast:
        if (state == Battle::ForecastWaiting) Forecast(frame, dynamic_cast<Battle::CBattleForecastMode&>(mode), world);
        break;
    case ModeUnitInfo:
        RightClick(frame);
        break;
    // These windows close on a left release anywhere: their click catchers
    // cover the screen and have no area of their own to find, so the click
    // goes to the screen's centre.
    case ModeObjective:
    case ModePenalty:
        NoteWindow(type);
        ClickAnywhere(frame);
        break;
    case ModeConditionNotice:
        if (suspending_) NoteSuspendMode(type);
        ClickAnywhere(frame);
        break;
    case ModeWaitInput:
    case ModeExperience:
        ClickAnywhere(frame);
        break;
    default:
        // Stage functions show the map's messages.
        if (type >= ModeFirstFunction) ClickAnywhere(frame);
        break;
    }
}

void CBattleBot::Point(int frame, CWorld& world)
{
    const int turn = world.ReadVariable(VarTurn);
    if (turn != turn_) {
        turn_ = turn;
        actionsThisTurn_ = 0;
        givenUp_.clear();
        tried_.clear();
        hintsTried_.clear();
        dragCell_ = -1;
    }
    mostValuesWhilePointing = std::max(mostValuesWhilePointing, world.CountValues());
    const bool hinted = FinishMeasure(world);
    if (plan_.unit >= 0) {
        const CUnit* acted = world.GetUnit(plan_.unit);
        if (hinted || acted == nullptr || acted->position.state != UnitReady) ++actionsThisTurn_;
        plan_ = {};
    }
    if (SuspendDue(world)) {
        suspendPending_ = true;
        leaveForTitle_ = true;
    }
    if ((suspendPending_ || !browsePending_.empty()) && !abilityPending_) {
        OpenSystemMenu(frame, world);
        return;
    }
    for (const auto& [id, unit] : world.GetUnits()) {
        if (unit->side != SidePlayer || unit->position.state != UnitReady || !OnMap(world, *unit) ||
            givenUp_.contains(id))
            continue;
        const bool onScreen = OnScreen(world, unit->position.cell);
        if (abilityPending_ && !onScreen) continue;
        const Plan plan = abilityPending_ ? Plan{Action::None, id} : MakePlan(world, *unit);
        if (plan.unit < 0 || (plan.action == Action::None && !abilityPending_)) {
            givenUp_.insert(id);
            continue;
        }
        // A unit with something to do that the view has left behind (an
        // event centred elsewhere) is brought back by dragging the view, as
        // a player would.
        if (!onScreen) {
            if (!DragViewTo(frame, world, unit->position.cell)) givenUp_.insert(id);
            return;
        }
        plan_ = plan;
        ClickCell(frame, world, unit->position.cell);
        return;
    }
    if (suspendAtPhaseEnd_) {
        suspendAtPhaseEnd_ = false;
        suspendPending_ = true;
    }
    OpenSystemMenu(frame, world);
}

// Ctrl held, the left button dragged from one point to another and let go:
// the view moves the cell towards the screen's centre. False when the cell
// has no place on the map.
bool CBattleBot::DragViewTo(int frame, CWorld& world, int cell)
{
    int x = 0;
    int y = 0;
    // A second drag to the same cell would not show it either: the map's edge holds the view.
    if (cell == dragCell_ || !world.GetMap() || !world.GetMap()->GetCellPosition(cell, x, y, true)) return false;
    dragCell_ = cell;
    const auto span = [](int from, int to, int size) {
        // Both ends on the screen, the drag as long as the screen allows.
        const int delta = std::clamp(to - from, -(size - 2 * DragMargin), size - 2 * DragMargin);
        const int start = delta > 0 ? DragMargin : size - DragMargin;
        return std::pair{start, start + delta};
    };
    const auto [fromX, toX] = span(x + CellCentreX, ScreenWidth / 2, ScreenWidth);
    const auto [fromY, toY] = span(y + CellCentreY, ScreenHeight / 2, ScreenHeight);
    const auto at = [frame](int step) { return std::to_string(frame + 1 + step * DragStepFrames); };
    Play(at(0) + " mouse " + std::to_string(fromX) + " " + std::to_string(fromY) + "\n" + at(0) + " press ctrl\n" + at(1) +
         " press left\n" + at(2) + " mouse " + std::to_string(toX) + " " + std::to_string(toY) + "\n" + at(3) +
         " release left\n" + at(4) + " release ctrl\n");
    busyUntil_ = frame + 4 * DragStepFrames + SettleFrames;
    return true;
}

// The system menu from an empty cell.
bool CBattleBot::OpenSystemMenu(int frame, CWorld& world)
{
    for (int cell = 0; world.GetMap() && cell < world.GetMap()->GetCellCount(); ++cell) {
        Map::CMapCell* mapCell = world.GetCell(cell);
        if (mapCell == nullptr || mapCell->GetFigureUnitId() >= 0 || !OnScreen(world, cell)) continue;
        ClickCell(frame, world, cell);
        return true;
    }
    return false;
}

void CBattleBot::Command(int frame, CUnitMenuMode& menu, CWorld& world)
{
    const CUnit* unit = world.GetActingUnit();
    if (unit == nullptr) return;
    const std::vector<int> items = menu.GetShownItems();
    const auto shown = [&items](int item) { return std::find(items.begin(), items.end(), item) != items.end(); };
    if (plan_.unit != unit->id) plan_ = MakePlan(world, *unit);
    int choice = -1;
    if (abilityPending_ && shown(CUnitMenuMode::ItemAbility)) {
        abilityPending_ = false;
        choice = CUnitMenuMode::ItemAbility;
    } else {
        const bool ready = unit->position.state == UnitReady;
        const bool moveFirst = ready && plan_.cell >= 0 && plan_.cell != unit->position.cell;
        switch (plan_.action) {
        case Action::Spirit: choice = CUnitMenuMode::ItemSpirit; break;
        case Action::Item: choice = CUnitMenuMode::ItemItem; break;
        case Action::Attack: choice = moveFirst ? CUnitMenuMode::ItemMove : CUnitMenuMode::ItemAttack; break;
        case Action::Heal: choice = moveFirst ? CUnitMenuMode::ItemMove : CUnitMenuMode::ItemHeal; break;
        case Action::Supply: choice = CUnitMenuMode::ItemSupply; break;
        case Action::Move: choice = moveFirst ? CUnitMenuMode::ItemMove : CUnitMenuMode::ItemWait; break;
        case Action::None: choice = CUnitMenuMode::ItemWait; break;
        }
        if (!shown(choice) || !tried_.insert({{unit->id, unit->position.cell}, choice}).second)
            choice = shown(CUnitMenuMode::ItemWait) ? CUnitMenuMode::ItemWait : -1;
        if (choice != CUnitMenuMode::ItemMove && choice != CUnitMenuMode::ItemWait && plan_.hint >= 0)
            StartMeasure(world, plan_);
    }
    if (choice < 0) {
        // Nothing to do from here: leave the unit be for this phase.
        givenUp_.insert(unit->id);
        RightClick(frame);
        return;
    }
    const int row = static_cast<int>(std::find(items.begin(), items.end(), choice) - items.begin()) -
                    (shown(CUnitMenuMode::ItemRightClick) ? 1 : 0);
    ClickNode(frame, menu, {CUnitMenuMode::FirstRowKey + row, CMenuMode::RowButtonKey});
}

void CBattleBot::Weapon(int frame, CWeaponSelectMode& list, CWorld& world)
{
    int fallback = -1;
    for (int row = 0; row < CWeaponSelectMode::RowCount; ++row) {
        CWeaponSelectRow& entry = list.GetRow(row);
        if (!entry.IsActive() || !entry.IsUsable()) continue;
        if (entry.GetWeaponObject() == plan_.weapon || plan_.weapon < 0) {
            fallback = row;
            break;
        }
        if (fallback < 0) fallback = row;
    }
    const CUnit* unit = world.GetActingUnit();
    if (fallback < 0 || (unit != nullptr && tried_.contains({{unit->id, unit->position.cell}, -1}))) {
        RightClick(frame);
        return;
    }
    ClickNode(frame, list, {CWeaponSelectMode::FirstRowKey + fallback, CWeaponInfoWindow::KeyRowButton});
}

// The planned unit's cell when the pick marks it; else the pick is given up.
void CBattleBot::PickUnitCell(int frame, CWorld& world, int unitId, bool countAttack)
{
    const CUnit* target = world.GetUnit(unitId);
    const int cell = target != nullptr ? target->position.cell : -1;
    if (cell < 0 || !world.GetHighlightSet().contains(cell) || !OnScreen(world, cell)) {
        if (const CUnit* unit = world.GetActingUnit()) tried_.insert({{unit->id, unit->position.cell}, -1});
        plan_ = {};
        RightClick(frame);
        return;
    }
    if (ClickCell(frame, world, cell) && countAttack) ++attacks;
}

// The planned cell; when the map shows it off the screen, the shown cell of
// the range nearest to the planned target instead.
void CBattleBot::Destination(int frame, CWorld& world)
{
    const auto clickable = [&world](int cell) {
        Map::CMapCell* mapCell = world.GetCell(cell);
        // A map cut short leaves its last cells without a marker.
        return mapCell != nullptr && mapCell->GetMarker() != nullptr && mapCell->GetMarker()->moveRange >= 0 &&
               mapCell->GetFigureUnitId() < 0 && OnScreen(world, cell);
    };
    int cell = plan_.cell;
    const CUnit* target = world.GetUnit(plan_.target);
    const CUnit* mover = world.GetActingUnit();
    if (!clickable(cell) && target != nullptr && mover != nullptr) {
        int best = INT_MAX;
        for (int candidate : world.GetHighlightSet()) {
            const int distance = WalkDistance(world, *mover, candidate, target->position.cell);
            if (!clickable(candidate) || distance < 0 || distance >= best) continue;
            best = distance;
            cell = candidate;
        }
    }
    if (!clickable(cell)) {
        RightClick(frame);
        return;
    }
    plan_.cell = cell;
    if (ClickCell(frame, world, cell)) ++moves;
}

// A list opened again after its pick was given up has no planned row (-1);
// then, as for a row that is no usable button, the bot backs out.
void CBattleBot::ListRow(int frame, CCompositeNode& list, int row)
{
    // A row that is missing or cannot be chosen: the list is closed.
    if (row < 0 || !ClickNode(frame, list, {CSupportListMode::FirstRowKey + row})) RightClick(frame);
}

void CBattleBot::Forecast(int frame, Battle::CBattleForecastMode& forecast, CWorld& world)
{
    using Choice = Battle::CForecastChoiceWindow;
    constexpr int ChoiceKey = Battle::CBattleForecastMode::ChoiceKey;
    const CNode* defend = QLN::Testing::FindNode(forecast, {ChoiceKey, Choice::DefendKey});
    const int reaction = forecast.GetEntries()[CBattleExchange::Defender].weaponOrReaction;
    const bool defends = reaction == Battle::CParticipantEntry::Defend;
    const bool playersPhase = world.ReadVariable(VarSide) == SidePlayer;
    if (playersPhase && cancelForecastPending_) {
        cancelForecastPending_ = false;
        ++forecastsCancelled;
        RightClick(frame);
        return;
    }
    if (!playersPhase && reaction < 0 && !defends && defend != nullptr && defend->IsActive()) {
        ClickNode(frame, forecast, {ChoiceKey, Choice::DefendKey});
        return;
    }
    if (ClickNode(frame, forecast, {ChoiceKey, Choice::ConfirmKey})) ++forecastsConfirmed;
}

void CBattleBot::SystemMenu(int frame, CCompositeNode& menu)
{
    // The rows stand under their own codes.
    const auto clickRow = [this, frame, &menu](int row) { return ClickNode(frame, menu, {row, CMenuMode::RowButtonKey}); };
    if (!browsePending_.empty()) {
        if (clickRow(browsePending_.front())) browsePending_.erase(browsePending_.begin());
        return;
    }
    if (suspendPending_) {
        if (!clickRow(CSystemMenuMode::StateSuspend)) return;
        suspendPending_ = false;
        suspending_ = true;
        for (std::size_t index = 0; index < hints_.size(); ++index)
            if (hints_[index].kind == HintKind::Suspend) done_[index] = true;
        return;
    }
    if (clickRow(CSystemMenuMode::StateEndPhase)) ++phaseEnds;
}

// "はい" to saving; the hint's answer to going back to the title.
void CBattleBot::AnswerQuestion(int frame, int type, CCompositeNode& dialog)
{
    NoteSuspendMode(type);
    const bool yes = type == ModeSaveConfirm || leaveForTitle_;
    if (type == ModeTitleConfirm) suspending_ = false;
    ClickNode(frame, dialog, {yes ? CYesNoDialog::YesKey : CYesNoDialog::NoKey});
}

// Once per mode: an answer that missed is given again.
void CBattleBot::NoteSuspendMode(int type)
{
    if (suspendModes.empty() || suspendModes.back() != type) suspendModes.push_back(type);
}

void CBattleBot::NoteWindow(int type)
{
    if (windowsOpened.empty() || windowsOpened.back() != type) windowsOpened.push_back(type);
}

// ---- the rules ----

CBattleBot::Plan CBattleBot::MakePlan(CWorld& world, const CUnit& unit)
{
    if (Holds(world, unit)) return {Action::None, unit.id};
    if (Plan hinted = HintedCommand(world, unit); hinted.action != Action::None) return hinted;
    for (const BattleHint& hint : hints_) {
        if (hint.kind != HintKind::Pair || world.GetUnitByName(hint.unit) != &unit) continue;
        const CUnit* partner = world.GetUnitByName(hint.targets[0]);
        if (partner == nullptr || !OnMap(world, *partner)) continue;
        if (Plan pair = AttackOn(world, unit, *partner); pair.action != Action::None) return pair;
    }
    // A careful unit low on HP uses its item when it holds one, else keeps away.
    if (Careful() && unit.status.GetHp() * 100 < unit.status.battle.hp * CarefulHpPercent)
        return unit.HasUsableItem() ? Plan{Action::Item, unit.id, unit.position.cell, unit.id} : KeepAway(world, unit);
    // A unit in the finisher's way steps off the cell it needs.
    if (BlocksFinisher(world, unit)) return KeepAway(world, unit);
    if (Plan attack = WeakestReachable(world, unit); attack.action != Action::None) return attack;
    const CUnit* goal = Goal(world, unit);
    return goal != nullptr ? Approach(world, unit, *goal) : Plan{Action::None, unit.id};
}

bool CBattleBot::Holds(CWorld& world, const CUnit& unit) const
{
    return std::any_of(hints_.begin(), hints_.end(), [&](const BattleHint& hint) {
        return hint.kind == HintKind::Hold && world.GetUnitByName(hint.unit) == &unit;
    });
}

bool CBattleBot::BlocksFinisher(CWorld& world, const CUnit& unit)
{
    for (const BattleHint& hint : hints_) {
        if (hint.kind != HintKind::Finisher) continue;
        const CUnit* target = world.GetUnitByName(hint.targets[0]);
        const CUnit* finisher = world.GetUnitByName(hint.unit);
        if (target == nullptr || finisher == nullptr || finisher == &unit || !OnMap(world, *target) ||
            !OnMap(world, *finisher) ||
            CellDistance(world, unit.position.cell, target->position.cell, CMoveRangeMode::Unlimited) != 1)
            continue;
        if (AttackOn(world, *finisher, *target).action == Action::None && HemmedIn(world, *finisher, *target))
            return true;
    }
    return false;
}

// Every cell next to the target the finisher could walk to has a figure on it.
bool CBattleBot::HemmedIn(CWorld& world, const CUnit& finisher, const CUnit& target) const
{
    std::set<int> taken;
    for (const auto& [id, other] : world.GetUnits())
        if (OnMap(world, *other)) taken.insert(other->position.cell);
    for (int cell = 0; world.GetMap() && cell < world.GetMap()->GetCellCount(); ++cell) {
        if (CellDistance(world, cell, target.position.cell, CMoveRangeMode::Unlimited) != 1) continue;
        if (!taken.contains(cell) && WalkDistance(world, finisher, cell, finisher.position.cell) >= 0) return false;
    }
    return true;
}

bool CBattleBot::Careful() const
{
    return std::any_of(hints_.begin(), hints_.end(), [](const BattleHint& hint) { return hint.kind == HintKind::Careful; });
}

CBattleBot::Plan CBattleBot::HintedCommand(CWorld& world, const CUnit& unit)
{
    for (std::size_t index = 0; index < hints_.size(); ++index) {
        const BattleHint& hint = hints_[index];
        if (!hint.IsCommand() || hint.kind == HintKind::Suspend || done_[index] ||
            hintsTried_.contains(static_cast<int>(index)) || world.GetUnitByName(hint.unit) != &unit)
            continue;
        Plan plan = CommandOfHint(world, unit, static_cast<int>(index));
        if (plan.action != Action::None) return plan;
    }
    return {};
}

CBattleBot::Plan CBattleBot::CommandOfHint(CWorld& world, const CUnit& unit, int index)
{
    const BattleHint& hint = hints_[static_cast<std::size_t>(index)];
    switch (hint.kind) {
    case HintKind::Item:
        if (HpFull(unit) || !unit.HasUsableItem()) return {};
        return {Action::Item, unit.id, unit.position.cell, unit.id, -1, -1, index};
    case HintKind::Spirit: {
        const int spiritId = SpiritIdOfKeyword(hint.keyword);
        const int slot = SpiritSlot(unit, spiritId);
        const std::vector<const CUnit*> hurt = HurtAllies(world, -1);
        const CUnit* target = hint.targets[0] != "hurt" ? world.GetUnitByName(hint.targets[0])
                              : hurt.empty()            ? nullptr
                                                        : hurt.front();
        if (CSpiritRegistry::GetTargetKind(spiritId) == CSpiritRegistry::Self) target = &unit;
        if (slot < 0 || target == nullptr || !OnMap(world, *target)) return {};
        const int cost = ChargedSpiritCost(unit.status, unit.status.spiritSlots[static_cast<std::size_t>(slot)].value);
        if (unit.status.GetSp() < cost) return {};
        return {Action::Spirit, unit.id, unit.position.cell, target->id, -1, slot, index};
    }
    case HintKind::Heal: {
        if (unit.status.healWeaponId < 0) return {};
        // The most hurt ally among those the heal reaches.
        for (const CUnit* target : HurtAllies(world, unit.id))
            for (const MoveCell& from : ReachableCells(world, unit))
                if (WeaponReaches(world, unit, unit.status.healWeaponId, from.cell, *target))
                    return {Action::Heal, unit.id, from.cell, target->id, unit.status.healWeaponId, -1, index};
        return {};
    }
    case HintKind::Supply: {
        const CUnit* target = world.GetUnitByName(hint.targets[0]);
        if (target == nullptr || !OnMap(world, *target) || unit.status.supplyWeaponId < 0) return {};
        // The supply is offered before moving only: walk up first, supply next turn.
        if (WeaponReaches(world, unit, unit.status.supplyWeaponId, unit.position.cell, *target))
            return {Action::Supply, unit.id, unit.position.cell, target->id, unit.status.supplyWeaponId, -1, index};
        return Approach(world, unit, *target);
    }
    default:
        return {};
    }
}

std::vector<const CUnit*> CBattleBot::HurtAllies(CWorld& world, int excluded)
{
    std::vector<std::pair<long long, const CUnit*>> hurt;
    for (const auto& [id, unit] : world.GetUnits()) {
        if (id == excluded || unit->side != SidePlayer || !OnMap(world, *unit) || HpFull(*unit) ||
            unit->status.battle.hp <= 0)
            continue;
        // Shares in millionths, so units of any maximum compare.
        hurt.emplace_back(static_cast<long long>(unit->status.GetHp()) * 1000000 / unit->status.battle.hp, unit.get());
    }
    std::stable_sort(hurt.begin(), hurt.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CUnit*> units;
    for (const auto& entry : hurt) units.push_back(entry.second);
    return units;
}

bool CBattleBot::MayAttack(CWorld& world, const CUnit& unit, const CUnit& target) const
{
    for (const BattleHint& hint : hints_) {
        if (hint.targets.empty() || world.GetUnitByName(hint.targets[0]) != &target) continue;
        if (hint.kind == HintKind::Spare) return false;
        if (hint.kind == HintKind::NotBefore && world.ReadVariable(VarTurn) < hint.turn) return false;
    }
    return true;
}

// The nearest cell (then the lowest index) from which the strongest usable
// weapon reaches the target.
CBattleBot::Plan CBattleBot::AttackOn(CWorld& world, const CUnit& unit, const CUnit& target)
{
    if (!MayAttack(world, unit, target)) return {};
    for (const MoveCell& from : ReachableCells(world, unit)) {
        int best = -1;
        for (int weapon : unit.status.weaponIds) {
            const CWeaponAction* action = world.GetWeapon(weapon);
            if (action == nullptr || !WeaponReaches(world, unit, weapon, from.cell, target)) continue;
            if (best < 0 || action->weapon.attack > world.GetWeapon(best)->weapon.attack) best = weapon;
        }
        if (best < 0) continue;
        // Only the finisher may deal a blow that can defeat its target, while
        // it is on the map to do so.
        for (const BattleHint& hint : hints_) {
            const CUnit* finisher = world.GetUnitByName(hint.unit);
            if (hint.kind != HintKind::Finisher || world.GetUnitByName(hint.targets[0]) != &target ||
                finisher == &unit || finisher == nullptr || !OnMap(world, *finisher))
                continue;
            if (ExpectedDamage(world, unit, best, target) >= target.status.GetHp()) return {};
        }
        return {Action::Attack, unit.id, from.cell, target.id, best};
    }
    return {};
}

// The "first" targets on the map in their order, then the weakest enemy.
CBattleBot::Plan CBattleBot::WeakestReachable(CWorld& world, const CUnit& unit)
{
    std::vector<const CUnit*> order;
    for (const BattleHint& hint : hints_) {
        if (hint.kind != HintKind::First) continue;
        for (const std::string& name : hint.targets)
            if (const CUnit* target = world.GetUnitByName(name); target != nullptr && OnMap(world, *target)) order.push_back(target);
    }
    std::vector<const CUnit*> enemies;
    for (const auto& [id, enemy] : world.GetUnits())
        if (enemy->side == SideEnemy && OnMap(world, *enemy)) enemies.push_back(enemy.get());
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const CUnit* a, const CUnit* b) { return a->status.GetHp() < b->status.GetHp(); });
    order.insert(order.end(), enemies.begin(), enemies.end());
    for (const CUnit* target : order)
        if (Plan plan = AttackOn(world, unit, *target); plan.action != Action::None) return plan;
    return {};
}

const CUnit* CBattleBot::Goal(CWorld& world, const CUnit& unit) const
{
    for (const BattleHint& hint : hints_) {
        if (hint.kind != HintKind::First) continue;
        for (const std::string& name : hint.targets)
            if (const CUnit* target = world.GetUnitByName(name); target != nullptr && OnMap(world, *target) &&
                                                                 MayAttack(world, unit, *target))
                return target;
    }
    const CUnit* nearest = nullptr;
    int best = INT_MAX;
    for (const auto& [id, enemy] : world.GetUnits()) {
        if (enemy->side != SideEnemy || !OnMap(world, *enemy) || !MayAttack(world, unit, *enemy)) continue;
        const int distance = WalkDistance(world, unit, unit.position.cell, enemy->position.cell);
        if (distance >= 0 && distance < best) {
            best = distance;
            nearest = enemy.get();
        }
    }
    return nearest;
}

// The reachable cell nearest to the goal, when it is nearer than where the
// unit stands.
CBattleBot::Plan CBattleBot::Approach(CWorld& world, const CUnit& unit, const CUnit& goal)
{
    int best = WalkDistance(world, unit, unit.position.cell, goal.position.cell);
    int bestCell = -1;
    for (const MoveCell& to : ReachableCells(world, unit)) {
        const int distance = WalkDistance(world, unit, to.cell, goal.position.cell);
        if (distance >= 0 && distance < best) {
            best = distance;
            bestCell = to.cell;
        }
    }
    if (bestCell < 0) return {Action::None, unit.id};
    return {Action::Move, unit.id, bestCell, goal.id};
}

// The reachable cell farthest from the nearest enemy, when it is farther
// than where the unit stands.
CBattleBot::Plan CBattleBot::KeepAway(CWorld& world, const CUnit& unit)
{
    const auto nearestEnemy = [&world](int cell) {
        int nearest = INT_MAX;
        for (const auto& [id, enemy] : world.GetUnits()) {
            const int distance = enemy->side == SideEnemy && OnMap(world, *enemy)
                                     ? CellDistance(world, cell, enemy->position.cell, CMoveRangeMode::Unlimited)
                                     : -1;
            if (distance >= 0) nearest = std::min(nearest, distance);
        }
        return nearest;
    };
    int best = nearestEnemy(unit.position.cell);
    int bestCell = -1;
    for (const MoveCell& to : ReachableCells(world, unit)) {
        const int distance = nearestEnemy(to.cell);
        if (distance != INT_MAX && distance > best) {
            best = distance;
            bestCell = to.cell;
        }
    }
    if (bestCell < 0) return {Action::None, unit.id};
    return {Action::Move, unit.id, bestCell};
}

// ---- what the hinted commands did ----

void CBattleBot::StartMeasure(CWorld& world, const Plan& plan)
{
    measure_ = {plan.hint, plan.unit, plan.target, {}};
    measure_.before = Read(world, measure_);
    hintsTried_.insert(plan.hint);
}

// The user's SP, HP, EN and items, then the target's HP and EN.
std::vector<int> CBattleBot::Read(CWorld& world, const Measure& measure) const
{
    std::vector<int> values;
    for (int id : {measure.unit, measure.target}) {
        const CUnit* unit = world.GetUnit(id);
        if (unit == nullptr) continue;
        values.insert(values.end(), {unit->status.GetSp(), unit->status.GetHp(), unit->status.GetEn(), CountItems(*unit)});
    }
    return values;
}

bool CBattleBot::FinishMeasure(CWorld& world)
{
    if (measure_.hint < 0) return false;
    const Measure measure = measure_;
    measure_ = {};
    const std::vector<int> after = Read(world, measure);
    const CUnit* user = world.GetUnit(measure.unit);
    const bool acted = user != nullptr && user->position.state != UnitReady;
    if (after.size() != measure.before.size() || (after == measure.before && !acted)) return false;
    const BattleHint& hint = hints_[static_cast<std::size_t>(measure.hint)];
    done_[static_cast<std::size_t>(measure.hint)] = true;
    static const char* const Names[] = {"SP", "HP", "EN", "items"};
    std::string report = std::string(KindName(hint.kind)) + " " + hint.unit + (hint.keyword.empty() ? "" : " " + hint.keyword) +
                         " on " + UnitName(world, measure.target) + ":";
    for (std::size_t value = 0; value < after.size(); ++value) {
        if (after[value] == measure.before[value]) continue;
        report += " " + UnitName(world, value < 4 ? measure.unit : measure.target) + " " + Names[value % 4] + " " +
                  std::to_string(measure.before[value]) + "->" + std::to_string(after[value]);
    }
    reports_.push_back({hint.kind, hint.line, measure.target, measure.before, after, report});
    return true;
}

std::string CBattleBot::UnitName(CWorld& world, int unitId) const
{
    for (const BattleHint& hint : hints_) {
        for (const std::string& name : hint.targets)
            if (const CUnit* unit = world.GetUnitByName(name); unit != nullptr && unit->id == unitId) return name;
        if (const CUnit* unit = world.GetUnitByName(hint.unit); unit != nullptr && unit->id == unitId) return hint.unit;
    }
    return "unit " + std::to_string(unitId);
}

bool CBattleBot::SuspendDue(CWorld& world) const
{
    for (std::size_t index = 0; index < hints_.size(); ++index) {
        const BattleHint& hint = hints_[index];
        if (hint.kind == HintKind::Suspend && !done_[index] && world.ReadVariable(VarTurn) == hint.turn &&
            actionsThisTurn_ >= hint.action)
            return true;
    }
    return false;
}

// ---- the hand on the mouse ----

bool CBattleBot::ClickNode(int frame, CNode& from, std::initializer_list<int> path)
{
    const std::optional<QLN::Testing::ScreenPoint> point = QLN::Testing::ClickPoint(from, path);
    if (point) LeftClick(frame, point->x, point->y);
    return point.has_value();
}

void CBattleBot::ClickAnywhere(int frame) { LeftClick(frame, ScreenWidth / 2, ScreenHeight / 2); }

// The markers' hit rectangles overlap their neighbours', so the pointer
// first rests on points of the cell until the map takes it as the cursor
// cell, and only then clicks. True once it clicked; a cell that none of
// the points reaches is clicked at its centre.
bool CBattleBot::ClickCell(int frame, CWorld& world, int cell)
{
    if (aimCell_ == cell && world.GetCursorCellIndex() == cell) {
        aimCell_ = -1;
        Play(std::to_string(frame + 1) + " tap left\n");
        busyUntil_ = frame + SettleFrames;
        return true;
    }
    aimPoint_ = aimCell_ == cell ? aimPoint_ + 1 : 0;
    aimCell_ = cell;
    int x = 0;
    int y = 0;
    CellPoint(world, cell, x, y);
    if (aimPoint_ >= static_cast<int>(std::size(AimOffsets))) {
        aimCell_ = -1;
        LeftClick(frame, x, y);
        return true;
    }
    x += AimOffsets[aimPoint_].first;
    y += AimOffsets[aimPoint_].second;
    Play(std::to_string(frame + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n");
    busyUntil_ = frame + AimFrames;
    return false;
}

// The pointer moves, then the button goes down and up two frames later.
void CBattleBot::LeftClick(int frame, int x, int y)
{
    Play(std::to_string(frame + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(frame + 3) + " tap left\n");
    busyUntil_ = frame + SettleFrames;
}

void CBattleBot::RightClick(int frame)
{
    Play(std::to_string(frame + 1) + " tap right\n");
    busyUntil_ = frame + SettleFrames;
}

void CBattleBot::Play(const std::string& lines)
{
    std::string error;
    if (!script_.Parse(lines, error)) errors.push_back(error);
    recording_ += lines;
}

} // namespace QLN::SLG::Testing

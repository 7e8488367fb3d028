/*
 * Runs the acting unit's command menu. Reset makes one row node per command plus a right-click
 * node and parks them all in items_. Each opening takes back the nodes shown last time;
 * RebuildRows then moves the allowed ones into the menu as children, stacking rows downward with
 * the lower edge under the last. A clicked row writes its command state, and Update opens the
 * matching mode through CommandModes. OnResume turns that mode's answer into the next state, which
 * Update finishes by pushing a result and returning. A right click first glides the pointer back
 * to the unit and only then cancels.
 */
#include "tactics/modes/unit_menu_mode.h"

#include <array>

#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"
#include "tactics/map/map.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_sequence.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/modes/pointer_glide_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int MenuX = 521;
constexpr int MenuY = 103;
constexpr int KeyLowerEdge = 2;
constexpr int KeyRightClick = 3;
constexpr int PointerGlideFrames = 3;
constexpr MenuRowLook RowLook{261, 43, 15, 108, 25};

// The unit's command flags, in their saved order.
enum CommandFlag { FlagMove = 0, FlagAttack, FlagSpirit, FlagItems, FlagHeal, FlagSupply, FlagPersuade };

// Each command's row: the state its click writes into the menu, which runs
// the command, and its text.
struct CommandRow {
    CUnitMenuMode::Item item;
    CUnitMenuMode::State state;
    const char* text;
};

// This order only pairs each item with its state and text; the on-screen order comes from the Show
// calls in RebuildRows.
constexpr std::array<CommandRow, 9> CommandRows = {{
    {CUnitMenuMode::ItemMove, CUnitMenuMode::StateMove, "移動"},
    {CUnitMenuMode::ItemAttack, CUnitMenuMode::StateAttack, "攻撃"},
    {CUnitMenuMode::ItemHeal, CUnitMenuMode::StateHeal, "治癒"},
    {CUnitMenuMode::ItemSupply, CUnitMenuMode::StateSupply, "補給"},
    {CUnitMenuMode::ItemSpirit, CUnitMenuMode::StateSpirit, "精神"},
    {CUnitMenuMode::ItemItem, CUnitMenuMode::StateItem, "アイテム"},
    {CUnitMenuMode::ItemAbility, CUnitMenuMode::StateAbility, "能力"},
    {CUnitMenuMode::ItemPersuade, CUnitMenuMode::StatePersuade, "説得"},
    {CUnitMenuMode::ItemWait, CUnitMenuMode::StateWait, "待機"},
}};

// Built once on first use and shared by every menu; a state with no entry here falls through to
// the switch in Update.
const StateModes& CommandModes()
{
    static const StateModes modes = {
        {CUnitMenuMode::StateMove, ModeMove},       {CUnitMenuMode::StateAttack, ModeAttack},
        {CUnitMenuMode::StateHeal, ModeHeal},       {CUnitMenuMode::StateSupply, ModeSupply},
        {CUnitMenuMode::StateSpirit, ModeSpirit},   {CUnitMenuMode::StateItem, ModeItem},
        {CUnitMenuMode::StateAbility, ModeAbilityList}, {CUnitMenuMode::StateWait, ModeEndAction},
    };
    return modes;
}

// The persuasion test: the unit of a character named in the unit's reserved
// list stands on a neighbouring cell within the unit's jump. Nothing in the
// game fills that list, so 説得 is never offered; choosing it opens nothing,
// as persuasion has no mode.
bool CanPersuade(const CUnit& unit, CWorld& world)
{
    const Map::CMapCell* cell = world.GetCell(unit.position.cell);
    if (cell == nullptr || unit.reserved.empty()) return false;
    // Only cells the unit could step to count: a neighbour outside the unit's jump is skipped, and
    // so is one with no figure (an id below 0).
    for (int neighbourIndex : cell->terrain.neighbours) {
        Map::CMapCell* neighbour = world.GetCell(neighbourIndex);
        if (neighbour == nullptr || !WithinReach(cell->terrain.height, neighbour->terrain.height, unit.status.GetJump()))
            continue;
        const int standing = neighbour->GetFigureUnitId();
        if (standing < 0) continue;
        // Any listed character standing on any reachable neighbour is enough for a true answer.
        for (int characterId : unit.reserved)
            if (world.FindUnitIdByCharaId(characterId) == standing) return true;
    }
    return false;
}

} // namespace

CUnitMenuMode::CUnitMenuMode() : CMenuMode(530, 105) {}

void CUnitMenuMode::Reset(CSceneContext& context)
{
    SetPosition(MenuX, MenuY);
    CWindowBuilder build(*this, context);
    build.Sprite(0, 260, 0, 0);
    build.Sprite(1, 168, 6, -7);
    build.Sprite(KeyLowerEdge, 262, 0, 0);
    // Every item node is created here and kept in items_ until Show hands it to the menu as a
    // child.
    items_[ItemRightClick] = std::make_unique<CRightClickNode>(StateRightClick);
    for (const CommandRow& row : CommandRows) items_[row.item] = MakeRow(context, RowLook, row.state, row.text);
}

void CUnitMenuMode::OnInit(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    StartGlide(world);
    // The nodes shown at the last opening come back before anything else, so a menu reopened after
    // a cancelled command starts with no rows.
    TakeBackShownItems();
    const CUnit* unit = world.GetActingUnit();
    // Without an acting unit no rows are shown, and Update finishes with 0.
    if (unit == nullptr) {
        SetState(StateNoUnit);
        return;
    }
    world.SetTargetUnit(unit->id);
    if (world.GetMap()) world.GetMap()->CenterOnCell(unit->position.cell);
    RebuildRows(*unit, world);
}

void CUnitMenuMode::RebuildRows(const CUnit& unit, CWorld& world)
{
    const auto& flags = unit.position.commandFlags;
    const CUnitStatus& status = unit.status;
    // Heal and supply need both the flag and a weapon id of 0 or more; heal and persuade are
    // worked out once because two states use them.
    const bool canHeal = flags[FlagHeal] && status.healWeaponId >= 0;
    const bool canPersuade = flags[FlagPersuade] && CanPersuade(unit, world);
    // Within each state, the order of Show calls is the row order. For example, a ready unit with
    // every flag, both support weapons and a usable item gets Move, Attack, Heal, Supply, Spirit,
    // Item and Ability as rows 0 to 6 when persuasion is not possible.
    switch (unit.position.state) {
    case UnitReady:
        Show(ItemRightClick);
        if (flags[FlagMove]) Show(ItemMove);
        if (flags[FlagAttack]) Show(ItemAttack);
        if (canHeal) Show(ItemHeal);
        if (flags[FlagSupply] && status.supplyWeaponId >= 0) Show(ItemSupply);
        if (flags[FlagSpirit]) Show(ItemSpirit);
        if (flags[FlagItems] && unit.HasUsableItem()) Show(ItemItem);
        Show(ItemAbility);
        if (canPersuade) Show(ItemPersuade);
        break;
    case UnitMoved:
        Show(ItemRightClick);
        if (flags[FlagAttack]) Show(ItemAttack);
        if (canHeal) Show(ItemHeal);
        if (canPersuade) Show(ItemPersuade);
        break;
    case UnitActedBeforeMoving:
        // No right-click node: an action was done and cannot be undone.
        if (flags[FlagMove]) Show(ItemMove);
        break;
    case UnitActedAndMoved:
        Show(ItemRightClick);
        break;
    default:
        break;
    }
    // Wait is offered in every state but ready, and always last: a moved unit with only the attack
    // flag gets Attack in row 0 and Wait in row 1.
    if (unit.position.state != UnitReady) Show(ItemWait);
    // The lower edge sits one row below the last row; with 2 rows it goes to y = RowHeight * 2 +
    // FirstRowY.
    FindChild(KeyLowerEdge)->SetPosition(0, RowHeight * rows_ + FirstRowY);
}

void CUnitMenuMode::Show(int item)
{
    // Ownership moves from items_ to the menu here, so each item can be shown at most once per
    // opening.
    std::unique_ptr<CNode> node = std::move(items_[item]);
    items_.erase(item);
    int key = KeyRightClick;
    // The right-click node takes no row and has its own key. Every other item takes the next row's
    // key and y, so the first row is key FirstRowKey at y FirstRowY.
    if (item != ItemRightClick) {
        key = FirstRowKey + rows_;
        node->SetPosition(0, RowHeight * rows_ + FirstRowY);
        ++rows_;
    }
    shown_.emplace_back(key, item);
    AddChild(std::move(node), key);
}

void CUnitMenuMode::TakeBackShownItems()
{
    // Detached nodes go back into items_ under their item, ready for the next RebuildRows.
    for (const auto& [key, item] : shown_) items_[item] = DetachChild(key);
    shown_.clear();
    rows_ = 0;
}

std::vector<int> CUnitMenuMode::GetShownItems() const
{
    std::vector<int> items;
    for (const auto& entry : shown_) items.push_back(entry.second);
    return items;
}

void CUnitMenuMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // A command state opens its mode and locks input until that mode returns; only when no command
    // state is set is the switch below reached.
    if (OpenModeOfState(*this, CommandModes())) {
        SetInputLocked(world, true);
        return;
    }
    switch (GetState()) {
    case StateGlide:
        StepGlide(world);
        break;
    case StateNoUnit:
        Finish(world, 0);
        break;
    case StateActionDone:
        // 2 tells the caller that an action was done.
        Finish(world, 2);
        break;
    case StateCancelled:
        world.PushValue(-1);
        GetManager()->Return();
        break;
    case StateRightClick:
        // A right click does not close the menu at once. The pointer glides back to the unit, and
        // the glide's return in OnResume sets StateCancelled, which pushes -1.
        GlideBackToUnit(world);
        break;
    default:
        break;
    }
}

void CUnitMenuMode::Finish(CSceneContext& context, int result)
{
    context.PushValue(result);
    GetManager()->Return();
    SetInputLocked(context, true);
}

void CUnitMenuMode::GlideBackToUnit(CWorld& world)
{
    const CUnit* unit = world.GetActingUnit();
    // A unit that acted before moving has nothing to undo, so the right click is ignored and the
    // menu keeps waiting for a choice.
    if (unit == nullptr || unit->position.state == UnitActedBeforeMoving) {
        SetState(StateChoosing);
        return;
    }
    SetInputLocked(world, true);
    int x = 0;
    int y = 0;
    if (world.GetMap()) world.GetMap()->GetCellPosition(unit->position.cell, x, y, true);
    PointerGlide{.x = x, .y = y, .frames = PointerGlideFrames}.Call(*this, world);
}

int CUnitMenuMode::OnResume(int returnedType, CSceneContext& context)
{
    // The pointer glide leaves no value, so it is handled before the stack is read.
    if (returnedType == ModePointerGlide) {
        SetState(StateCancelled);
        return 0;
    }
    // A command's answer of 2 ends the menu as acted, and a negative one reopens it for the same
    // unit; any other answer ends it with 0.
    const int answer = context.TopValue();
    context.PopValue();
    if (answer == 2) {
        SetState(StateActionDone);
    } else if (answer < 0) {
        // Running OnInit again takes the rows back and rebuilds them from the unit's new state.
        OnInit(context);
    } else {
        SetState(StateNoUnit);
    }
    return 0;
}

} // namespace QLN::SLG

/*
 * Shows the acting unit's weapons as clickable rows, with one detail panel per row. Reset builds
 * the rows and their effect panels once. OnInit takes the operands off the value stack, fills a
 * row and a panel for each listed weapon and hides the rest. Hovering a row pushes its key and
 * sets StateHovered, which Update turns into the matching detail panel. A click on a usable row
 * pushes the weapon object and sets StateChosen, so that id stays on the stack as the mode's
 * answer; cancelling pushes -1 instead.
 */
#include "tactics/modes/weapon_select_mode.h"

#include "database/weapon_facts.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/script/value_tuple.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/weapon_caption_panel.h"
#include "framework/windows/weapon_list_frame.h"
#include "framework/windows/window_builder.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int RowX = 30;
constexpr int FirstRowY = 63;
constexpr int RowSpacing = 26;

// Support weapons that get a row of their own elsewhere, or none.
bool IsListed(int kind, bool excludeStatus)
{
    // CURE and REFILL are never listed; STATUS is dropped only when excludeStatus is set.
    return kind != WeaponKind::CURE && kind != WeaponKind::REFILL && !(excludeStatus && kind == WeaponKind::STATUS);
}

bool IsMapWeapon(int kind)
{
    return kind == WeaponKind::FIGHT_MAP || kind == WeaponKind::MAGIC_MAP;
}

template <typename Window>
Window& AddWindow(CCompositeNode& mode, std::unique_ptr<Window> window, int key, int x, int y, CSceneContext& context)
{
    // The window itself is returned while its ownership passes to the mode, so a caller can keep a
    // pointer to it, as rows_ does.
    Window& added = *window;
    added.SetPosition(x, y);
    mode.AddChild(std::move(window), key);
    added.OnInit(context);
    return added;
}

} // namespace

void CWeaponSelectRow::SetWeapon(const WeaponFacts& weapon, CSceneContext& context, bool usable)
{
    usable_ = usable;
    CWeaponInfoWindow::SetWeapon(weapon, context, usable);
}

void CWeaponSelectRow::OnClick(CSceneContext& context)
{
    SetState(EventNone);
    if (!usable_) return;
    GetParent()->SetState(CWeaponSelectMode::StateChosen);
    context.PushValue(weaponObject_);
}

void CWeaponSelectRow::OnHover(CSceneContext& context)
{
    SetState(EventNone);
    GetParent()->SetState(CWeaponSelectMode::StateHovered);
    context.PushValue(GetKey());
}

void CWeaponSelectMode::Reset(CSceneContext& context)
{
    SetPosition(20, 188);
    CWindowBuilder build(*this, context);
    build.Sprite(0, 244, 0, 0);
    AddWindow(*this, std::make_unique<CWeaponListFrame>(), 1, 30, 49, context);
    AddWindow(*this, std::make_unique<CWeaponCaptionPanel>(), 2, 30, 198, context);
    build.Sprite(3, 79, 490, 12);
    AddChild(std::make_unique<CRightClickNode>(StateCancelled), 4);
    for (int row = 0; row < RowCount; ++row) {
        // Rows run down from y 63 in steps of 26: row 4 sits at 63 + 26 * 4 = 167, under key
        // FirstRowKey + 4.
        const int y = FirstRowY + RowSpacing * row;
        rows_[static_cast<std::size_t>(row)] =
            &AddWindow(*this, std::make_unique<CWeaponSelectRow>(), FirstRowKey + row, RowX, y, context);
    }
    // One effect panel per row, keyed by row index and all placed at the same spot; the switch's
    // state picks which one shows.
    auto details = std::make_unique<CStateSwitchOf<CWeaponEffectWindow>>();
    details_ = details.get();
    AddChild(std::move(details), DetailKey);
    for (int row = 0; row < RowCount; ++row) {
        CWeaponEffectWindow& panel = details_->AddChild(std::make_unique<CWeaponEffectWindow>(), row);
        panel.SetPosition(32, 198);
        panel.OnInit(context);
    }
}

void CWeaponSelectMode::OnInit(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    SetState(StateChoosing);
    if (context.input != nullptr) context.input->SetLocked(false);
    const auto operands = TakeValues<WeaponListValues>(context);
    // The first row's details show until a row is hovered.
    details_->SetState(0);
    const int listed = FillRows(world, operands.excludeStatus == 1, operands.distance, operands.heightDifference);
    // Rows past the listed count are disabled as well as hidden, so they take neither clicks nor
    // hovers.
    for (int row = listed; row < RowCount; ++row) {
        GetRow(row).SetActive(false);
        GetRow(row).SetVisible(false);
        details_->GetChild(row)->SetVisible(false);
    }
    // Without an acting unit there is nothing to choose.
    if (world.GetActingUnit() == nullptr) SetState(StateCancelled);
}

int CWeaponSelectMode::FillRows(CWorld& world, bool excludeStatus, int distance, int heightDifference)
{
    const CUnit* unit = world.GetActingUnit();
    if (unit == nullptr) return 0;
    int listed = 0;
    // Weapons are taken in the unit's order, but a missing object or an unlisted kind takes no
    // row, so a row number need not match a position in weaponIds.
    for (int weaponObject : unit->status.weaponIds) {
        const CWeaponAction* weapon = world.GetWeapon(weaponObject);
        if (weapon == nullptr || !IsListed(weapon->weapon.kind, excludeStatus)) continue;
        // While charging, weapons other than map weapons fire only as after a move.
        const bool moved = unit->status.spiritFlags.flags[SpiritCharge] && !IsMapWeapon(weapon->weapon.kind)
                               ? true
                               : unit->position.state != UnitReady;
        // listed counts only the rows filled, so it is both the next row and the count returned.
        CWeaponSelectRow& row = GetRow(listed);
        row.SetActive(true);
        row.SetVisible(true);
        row.SetWeaponObject(weaponObject);
        // An unusable row is still shown, but a click on it pushes nothing and leaves the list
        // open.
        const bool usable = weapon->CanFire(unit->status, moved, distance, heightDifference);
        const WeaponFacts facts = ToWeaponFacts(weapon->weapon);
        row.SetWeapon(facts, world, usable);
        CWeaponEffectWindow& panel = *details_->GetChild(listed);
        // The panel gets the unit's EN, morale and the weapon's ammunition left whether or not the
        // row is usable.
        panel.SetWeapon(facts, world, unit->status.GetEn(), unit->status.morale, weapon->ammunitionLeft, true);
        panel.SetVisible(true);
        // Once five weapons are listed, any further weapons are not shown.
        if (++listed == RowCount) break;
    }
    return listed;
}

void CWeaponSelectMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateChosen:
        Close(context);
        break;
    case StateHovered:
        // The hover pushed its row's key, so key 7 picks detail panel 2.
        details_->SetState(context.TopValue() - FirstRowKey);
        context.PopValue();
        SetState(StateChoosing);
        break;
    case StateCancelled:
        // Only the cancel pushes here; a chosen row has already pushed its weapon object in
        // OnClick.
        context.PushValue(-1);
        Close(context);
        break;
    default:
        break;
    }
}

void CWeaponSelectMode::Close(CSceneContext& context)
{
    SetState(StateChoosing);
    if (context.input != nullptr) context.input->SetLocked(true);
    GetManager()->Return();
}

} // namespace QLN::SLG

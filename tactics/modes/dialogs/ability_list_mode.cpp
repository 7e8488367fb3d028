/*
 * Builds the unit detail window once in Reset and opens it in OnInit. Tab clicks and a right click
 * change the mode's state, and Update turns that state into actions. The pages sit in a
 * CStateSwitch whose state picks the shown page; ShowPage keeps the switch and the tab look in
 * step. Opening hides and deactivates the map, and Close shows it again, leaves 1 on the value
 * stack and returns.
 */
#include "tactics/modes/dialogs/ability_list_mode.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/state_switch.h"
#include "framework/windows/window_builder.h"
#include "tactics/map/map.h"
#include "tactics/status/status_tabs.h"
#include "tactics/status/unit_detail_panels.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int FirstTabKey = 7;
constexpr int PageX = 50;
constexpr int PageY = 238;

// Adds the panel, places it and runs the panel's own OnInit right away.
template <typename Panel>
Panel& AddPanel(CWindowBuilder& build, CSceneContext& context, int key, int x, int y)
{
    Panel& panel = build.Add(std::make_unique<Panel>(), key);
    panel.SetPosition(x, y);
    panel.OnInit(context);
    return panel;
}

// Without a map there is nothing to show or hide.
void ShowMap(CWorld& world, bool shown)
{
    if (!world.GetMap()) return;
    world.GetMap()->SetActive(shown);
    world.GetMap()->SetVisible(shown);
}

} // namespace

void CAbilityListMode::Reset(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    AddChild(std::make_unique<CRightClickNode>(StateCancelled), 0);
    build.Sprite(1, 282, 0, 0);
    AddPanel<CUnitDetailHeader>(build, context, HeaderKey, 0, 12);
    AddPanel<CUnitFacePanel>(build, context, FaceKey, 20, 77);
    AddPanel<CUnitStatusPanel>(build, context, StatusKey, 363, 77);
    build.Sprite(5, 244, 20, 189);
    BuildPages(context);
    BuildStatusTabs(build, FirstTabKey, StateSheet, StateWeapons);
}

void CAbilityListMode::BuildPages(CSceneContext& context)
{
    // The pointers are kept for the accessors and for ShowPage.
    pages_ = &CWindowBuilder(*this, context).Add(std::make_unique<CStateSwitch>(), PagesKey);
    sheet_ = &AddPage<CUnitStatusSheet>(*pages_, PageSheet, PageX, PageY, context);
    weapons_ = &AddPage<CUnitWeaponPage>(*pages_, PageWeapons, PageX, PageY, context);
}

void CAbilityListMode::OnInit(CSceneContext& context)
{
    SetState(StateOpen);
    if (context.input != nullptr) context.input->SetLocked(false);
    ShowMap(dynamic_cast<CWorld&>(context), false);
    // The children are reset before the first page is shown.
    ResetChildren(context);
    ShowPage(PageSheet);
}

void CAbilityListMode::ShowPage(int page)
{
    pages_->SetState(page);
    ShowStatusTab(*this, FirstTabKey, page);
}

void CAbilityListMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateSheet:
    case StateWeapons:
        ShowPage(GetState() == StateSheet ? PageSheet : PageWeapons);
        // Going back to StateOpen makes the page switch happen only once per tab click.
        SetState(StateOpen);
        break;
    case StateCancelled:
        if (context.input != nullptr) context.input->SetLocked(true);
        // Input is locked now, and the window closes on the next Update.
        SetState(StateClosing);
        break;
    case StateClosing:
        Close(context);
        break;
    default:
        break;
    }
}

void CAbilityListMode::Close(CSceneContext& context)
{
    ShowMap(dynamic_cast<CWorld&>(context), true);
    context.PushValue(1);
    GetManager()->Return();
    // The window goes back to the sheet page and StateOpen, so the next opening starts clean.
    ShowPage(PageSheet);
    SetState(StateOpen);
}

} // namespace QLN::SLG

/*
 * Drives the deployed-unit list. The mode builds a page and a summary card, the page spreads the
 * player's living units over its grid windows, and each grid window owns 18 cells that show a
 * unit's figure and marks. A pointed-at or clicked cell writes its unit id to the target-unit
 * variable and sets its parent's state. The page hands that report on to the mode, whose Update
 * shows the card or moves the map. The mode's Reset creates its children and its OnInit
 * dereferences them, so Reset has to run first.
 */
#include "tactics/lists/deployed_list.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/icon_number_panel.h"
#include "tactics/map/map.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/pointer_glide_mode.h"
#include "tactics/panels/unit_card.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

int CUnitCell::BarScale(int current, int maximum)
{
    if (maximum <= 0) return 0;
    // Widened to 64 bits so that current x 256 cannot overflow an int. For example, 30 of 120
    // gives 7680 / 120 = 64, a quarter bar.
    return static_cast<int>(int64_t{current} * FullBar / maximum);
}

void CUnitCell::Reset(CSceneContext& context)
{
    // The context must be a CWorld, because the reference cast throws std::bad_cast otherwise.
    CUnit* unit = dynamic_cast<CWorld&>(context).GetUnit(unitId_);
    if (unit != nullptr) ShowUnit(*unit);
}

void CUnitCell::ShowUnit(CUnit& unit)
{
    SetFigureSprites(unit.GetSymbols().GetSprites());
    const CUnitStatus& status = unit.status;
    SetMark(MarkPartyPosition, unit.id);
    SetMark(MarkLevel, status.level);
    SetMark(MarkExperience, status.experience);
    // HP and EN are scaled against their battle values, SP against its fund value.
    SetBarMark(MarkHp, status.GetHp(), status.battle.hp);
    SetBarMark(MarkEn, status.GetEn(), status.battle.en);
    SetBarMark(MarkSp, status.GetSp(), status.fund.sp);
}

void CUnitCell::SetBarMark(int mark, int current, int maximum)
{
    SetMark(mark, current);
    // The number is set on every mark, but only a mark built as a bar panel also gets its bar.
    if (auto* panel = dynamic_cast<CIconNumberBarPanel*>(GetMarks().GetChild(mark)))
        panel->GetBar().SetScale(BarScale(current, maximum), FullBar);
}

void CUnitCell::OnEnter(CSceneContext& context)
{
    CButton::OnEnter(context);
    Report(CUnitListWindow::StateCellEntered, context);
}

void CUnitCell::OnClick(CSceneContext& context)
{
    CButton::OnClick(context);
    Report(CUnitListWindow::StateCellClicked, context);
}

void CUnitCell::Report(int listState, CSceneContext& context)
{
    // The mode reads this variable later to find the unit it shows or goes to.
    context.GetVariable(VarTargetUnit) = unitId_;
    if (CNode* list = GetParent().get()) list->SetState(listState);
}

void CUnitGridWindow::OnInit(CSceneContext& context)
{
    for (auto& cell : cells_) {
        // The array keeps the cells, each built once with its marks; SetUnit only lists or unlists
        // them.
        cell = std::make_unique<CUnitCell>();
        cell->BuildMarks(context);
    }
}

void CUnitGridWindow::ClearUnits()
{
    // The null check covers a call made before OnInit has built the cells.
    for (auto& cell : cells_)
        if (cell) cell->SetUnitId(-1);
    ClearCells();
}

void CUnitGridWindow::SetUnit(int cellNumber, int unitId)
{
    if (cellNumber < 0 || cellNumber >= CellCount || !cells_[static_cast<std::size_t>(cellNumber)]) return;
    CUnitCell& cell = GetOwnCell(cellNumber);
    cell.SetUnitId(unitId);
    // A cell without a unit shows nothing, and a cell is listed once.
    if (unitId < 0) {
        RemoveCell(cell);
    } else if (!Lists(cell)) {
        AddCell(cellNumber, cell);
    }
}

void CUnitGridWindow::Reset(CSceneContext& context)
{
    // Walks the listed cells by position rather than the array, so cells taken off the list are
    // not refreshed.
    for (int position = 0; position < CountCells(); ++position) GetCell(position)->Reset(context);
}

void CUnitGridWindow::PlaceCell(int index, CNode& cell)
{
    // For example, index 7 is column 1, row 1: x = 80 + 70 = 150, y = 65 + 70 = 135.
    cell.SetPosition(80 + CellSpacing * (index % CellsPerRow), 65 + CellSpacing * (index / CellsPerRow));
}

void CDeployedListPage::OnInit(CSceneContext& context)
{
    CUnitListPage::OnInit(context);
    // The pages exist only after the base OnInit has built the switch, so it runs first.
    for (int page = 0; page < PageCount; ++page) GetPage(page)->OnInit(context);
}

void CDeployedListPage::Reset(CSceneContext& context)
{
    // Every cell's unit is cleared and page 0 is shown before the refill.
    ClearPages();
    CWorld& world = dynamic_cast<CWorld&>(context);
    int listed = 0;
    for (int unitId : world.GetSideList(SidePlayer)) {
        CUnit* unit = world.GetUnit(unitId);
        if (unit == nullptr || !IsUnitAlive(*unit)) continue;
        // Dead or missing units are skipped before this check, so they use up no cell.
        if (listed == PageCount * CellsPerPage) break;
        // For example, the 20th living unit has listed = 19, which puts it on page 19 / 18 = 1,
        // cell 19 % 18 = 1.
        CUnitListWindow* page = GetPage(listed / CellsPerPage);
        // Without that page, Reset stops here and neither offers the next page nor refreshes the
        // cells.
        if (page == nullptr) return;
        page->SetUnit(listed % CellsPerPage, unitId);
        ++listed;
    }
    // Exactly 18 units fit on page 0, so the next-page button appears only from the 19th.
    if (listed > CellsPerPage) OfferNextPage();
    if (CUnitPageSwitch* pages = GetPages()) pages->Reset(context);
}

void CDeployedListPage::OnCellReport(int report, CSceneContext&)
{
    // The report is passed unchanged as the mode's state, so entered and clicked arrive as its
    // hovered and chosen states.
    if (CNode* mode = GetParent().get()) mode->SetState(report);
}

void CDeployedListMode::Reset(CSceneContext& context)
{
    // A right click sets the cancelled state, which closes the list with -1.
    AddChild(std::make_unique<CRightClickNode>(StateCancelled), 0);
    auto page = std::make_unique<CDeployedListPage>();
    page->SetPosition(20, 90);
    page_ = page.get();
    AddChild(std::move(page), PageKey);
    // Builds the page's frame and grids in place; the mode's own OnInit fills them later.
    page_->OnInit(context);
    auto card = std::make_unique<CUnitCard>();
    card->SetPosition(20, 345);
    card_ = card.get();
    AddChild(std::move(card), CardKey);
    card_->OnInit(context);
}

void CDeployedListMode::OnInit(CSceneContext& context)
{
    // The list is refilled each time the mode opens, and the card stays hidden until a cell is
    // pointed at.
    page_->Reset(context);
    card_->SetVisible(false);
    SetState(StateOpen);
    if (context.input != nullptr) context.input->SetLocked(false);
}

void CDeployedListMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateHovered:
        // The hovered cell has just written the target-unit variable the card is refreshed from.
        card_->Reset(context);
        card_->SetVisible(true);
        SetState(StateOpen);
        break;
    case StateChosen:
        // The state is reset before the glide is called, so the mode stays open while the glide
        // runs.
        SetState(StateOpen);
        GoToUnit(dynamic_cast<CWorld&>(context));
        break;
    case StateCancelled:
        // The value left on the stack is -1 for a cancel and 0 after a glide.
        Close(context, -1);
        break;
    case StateGlided:
        Close(context, 0);
        break;
    default:
        break;
    }
}

// A unit waiting off the map has no cell to go to: choosing it does nothing.
void CDeployedListMode::GoToUnit(CWorld& world)
{
    const CUnit* unit = world.GetUnit(world.ReadVariable(VarTargetUnit));
    Map::CMap* map = world.GetMap().get();
    if (unit == nullptr || map == nullptr || map->GetCell(unit->position.cell) == nullptr) return;
    map->CenterOnCell(unit->position.cell);
    int x = 0;
    int y = 0;
    map->GetCellPosition(unit->position.cell, x, y, true);
    // Input stays locked during the glide; OnResume then sets the glided state, and the list
    // closes with 0.
    if (world.input != nullptr) world.input->SetLocked(true);
    PointerGlide{.x = x, .y = y, .frames = GlideFrames}.Call(*this, world);
}

int CDeployedListMode::OnResume(int returnedType, CSceneContext& context)
{
    // Only the glide's return closes the list; any other returned scene changes nothing.
    if (returnedType == ModePointerGlide) SetState(StateGlided);
    return 0;
}

void CDeployedListMode::Close(CSceneContext& context, int result)
{
    // The state goes back to open, so the next opening starts idle.
    SetState(StateOpen);
    context.PushValue(result);
    GetManager()->Return();
}

} // namespace QLN::SLG

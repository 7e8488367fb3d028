#include "tactics/lists/unit_list_window.h"

#include <algorithm>

namespace QLN {

void CUnitListWindow::AddCell(int index, CNode& cell)
{
    cell.SetKey(index);
    cell.SetParent(CSmartPointer<CNode>::Link(this));
    PlaceCell(index, cell);
    cells_.push_back(&cell);
}

void CUnitListWindow::RemoveCell(const CNode& cell) { std::erase(cells_, &cell); }

bool CUnitListWindow::Lists(const CNode& cell) const { return std::ranges::find(cells_, &cell) != cells_.end(); }

CNode* CUnitListWindow::GetCell(int position) const
{
    if (position < 0 || position >= CountCells()) return nullptr;
    return cells_[position];
}

void CUnitListWindow::Update(CSceneContext&)
{
    const int report = GetState();
    if (report == StateCellEntered || report == StateCellClicked) {
        if (CNode* parent = GetParent().get()) parent->SetState(report);
    }
    SetState(StateIdle);
}

// Cells are listed for as long as they are shown, so their own flags do not
// decide whether they run.
void CUnitListWindow::UpdateChildren(CSceneContext& context)
{
    for (CNode* cell : cells_) cell->Update(context);
}

void CUnitListWindow::DrawChildren(CSceneContext& context)
{
    for (CNode* cell : cells_) cell->Draw(context);
}

} // namespace QLN

// The party list of the intermission's main menu: the members' figures in
// staggered rows, 18 to a page, each with its party position. What a figure
// reports (pointed at, clicked) goes on to the main menu.
#pragma once

#include <memory>

#include "tactics/lists/unit_list_page.h"
#include "tactics/lists/unit_list_window.h"

namespace QLN {

// A page of the party list: rows of six, each row half a cell further right.
class CPartyGridWindow : public CUnitListWindow {
public:
    static constexpr int CellsPerRow = 6;
    static constexpr int CellSpacing = 70;

protected:
    void PlaceCell(int index, CNode& cell) override;
};

class CPartyListWindow : public CUnitListPage {
public:
    // Lists the party from its start: 18 on the first page, the rest on the
    // second, all showing their party position.
    void Reset(CSceneContext& context) override;

protected:
    std::unique_ptr<CUnitListWindow> MakePage() override { return std::make_unique<CPartyGridWindow>(); }
    void OnCellReport(int report, CSceneContext& context) override;
};

} // namespace QLN

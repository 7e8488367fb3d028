// The window of a unit list on two pages: frame, title, page buttons and the
// page switch. A subclass makes the pages and fills them; the window turns
// the pages and hands what a page reports to the subclass.
#pragma once

#include <memory>

#include "framework/node.h"
#include "framework/widgets/state_switch.h"
#include "tactics/lists/unit_list_window.h"

namespace QLN {

// A unit list's pages by page number; the page shown is the switch's state.
// A page number without a page gives none, and shows and updates nothing.
class CUnitPageSwitch : public CStateSwitch {
public:
    // Null for a number without a page.
    CUnitListWindow* GetPage(int page) const { return dynamic_cast<CUnitListWindow*>(GetChild(page)); }
};

class CUnitListPage : public CNodeList {
public:
    enum State {
        StateIdle = 0,
        StateCellEntered = CUnitListWindow::StateCellEntered,
        StateCellClicked = CUnitListWindow::StateCellClicked,
        StatePreviousPage = 3,
        StateNextPage = 4,
    };
    enum Key { FrameKey = 0, TitleKey = 1, PreviousPageKey = 2, NextPageKey = 3, PagesKey = 6 };
    static constexpr int PageCount = 2;
    static constexpr int CellsPerPage = 18;

    void OnInit(CSceneContext& context) override;
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    void Update(CSceneContext& context) override;

    // Null before OnInit.
    CUnitPageSwitch* GetPages() { return dynamic_cast<CUnitPageSwitch*>(FindChild(PagesKey)); }
    CUnitListWindow* GetPage(int page);
    int GetShownPage();

protected:
    virtual std::unique_ptr<CUnitListWindow> MakePage() = 0;
    // A cell of the shown page was pointed at or clicked.
    virtual void OnCellReport(int report, CSceneContext& context) {}
    // Idle, no unit on either page, page 0 shown, the page buttons hidden.
    void ClearPages();
    // After a fill that left cells for the second page.
    void OfferNextPage() { ShowPageButtons(false, true); }

private:
    void ShowPage(int page);
    void ShowPageButtons(bool previous, bool next);
};

} // namespace QLN

/*
 * Builds a list window's frame, title, previous and next page buttons, and a switch holding one
 * list window per page. Each update turns this node's state into an action: cell reports go to
 * OnCellReport, and the page buttons flip the shown page and swap which button is visible. The
 * state is cleared after every update, so each report is handled once. ClearPages empties every
 * page and hides both buttons, and a subclass then refills them.
 */
#include "tactics/lists/unit_list_page.h"

#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr RECT PageButtonHitRect{0, 0, 22, 27};

} // namespace

void CUnitListPage::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(FrameKey, 245, 0, 0);
    build.Sprite(TitleKey, 68, 15, -10);
    // The click code is the page state that Update acts on.
    build.ResultButton(PreviousPageKey, 15, -10, 107, PageButtonHitRect).SetClickCode(StatePreviousPage);
    build.ResultButton(NextPageKey, 16, 588, 107, PageButtonHitRect).SetClickCode(StateNextPage);
    // Both buttons stay hidden until a subclass offers another page.
    ShowPageButtons(false, false);
    CUnitPageSwitch& pages = build.Add(std::make_unique<CUnitPageSwitch>(), PagesKey);
    // MakePage gives the subclass's window type, keyed by page number.
    for (int page = 0; page < PageCount; ++page) pages.AddChild(MakePage(), page);
}

CUnitListWindow* CUnitListPage::GetPage(int page)
{
    CUnitPageSwitch* pages = GetPages();
    return pages ? pages->GetPage(page) : nullptr;
}

int CUnitListPage::GetShownPage()
{
    CNode* pages = FindChild(PagesKey);
    // The switch's state is the shown page; without a switch it is 0.
    return pages ? pages->GetState() : 0;
}

void CUnitListPage::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateCellEntered:
    case StateCellClicked:
        OnCellReport(GetState(), context);
        break;
    case StatePreviousPage:
        // Only two pages are handled: on page 0 only the next button shows, on page 1 only the
        // previous one.
        ShowPage(0);
        ShowPageButtons(false, true);
        break;
    case StateNextPage:
        ShowPage(1);
        ShowPageButtons(true, false);
        break;
    default:
        break;
    }
    // Cleared every update, so a report or page click acts only once.
    SetState(StateIdle);
}

void CUnitListPage::ClearPages()
{
    SetState(StateIdle);
    ShowPageButtons(false, false);
    for (int page = 0; page < PageCount; ++page) {
        if (CUnitListWindow* list = GetPage(page)) list->ClearUnits();
    }
    ShowPage(0);
}

void CUnitListPage::ShowPage(int page)
{
    if (CNode* pages = FindChild(PagesKey)) pages->SetState(page);
}

void CUnitListPage::ShowPageButtons(bool previous, bool next)
{
    for (auto [key, shown] : {std::pair{PreviousPageKey, previous}, std::pair{NextPageKey, next}}) {
        CNode* button = FindChild(key);
        if (!button) continue;
        // Hidden buttons are also made inactive so they take no clicks.
        button->SetActive(shown);
        button->SetVisible(shown);
    }
}

} // namespace QLN

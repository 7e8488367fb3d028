/*
 * Builds the training screen: a frame, a CPageSwitch holding the four pages at one position, and
 * four tab buttons with separators between them. A tab's click code is its page number plus one,
 * so state 0 stays idle. Update turns the code back into a page, shows that page with its tab
 * pressed, resets the page switch so the page re-reads the member and drops what was prepared, and
 * returns to idle.
 */
#include "story/intermission/training_screen.h"

#include "framework/widgets/button.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/ability_training_page.h"
#include "story/intermission/money_training_page.h"
#include "story/intermission/point_training_page.h"
#include "story/intermission/weapon_upgrade_page.h"

namespace QLN {
namespace {

constexpr int PageX = 30;
constexpr int PageY = 49;
constexpr int TabY = 10;
// The whole full-height plate answers, as the status pages' tabs do.
constexpr RECT TabHitRect{0, 0, 30, 37};
constexpr int SeparatorGraphic = 73;

// Any page other than the first three yields the weapon page, which is what the loop's page 3
// receives.
std::unique_ptr<CCompositeNode> MakePage(int page)
{
    switch (page) {
    case CTrainingScreen::PagePoints: return std::make_unique<CPointTrainingPage>();
    case CTrainingScreen::PageMoney: return std::make_unique<CMoneyTrainingPage>();
    case CTrainingScreen::PageAbilities: return std::make_unique<CAbilityTrainingPage>();
    default: return std::make_unique<CWeaponUpgradePage>();
    }
}

} // namespace

void CTrainingScreen::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(KeyFrame, 82, PageX, PageY);
    pages_ = &build.Add(std::make_unique<CPageSwitch>(), KeyPages);
    for (int page = 0; page < PageCount; ++page) {
        // Pages are keyed by their page number, which ShowPage passes to the switch as its state.
        auto& added = dynamic_cast<CCompositeNode&>(pages_->AddChild(MakePage(page), page));
        added.OnInit(context);
        added.SetPosition(PageX, PageY);
    }
    // Left to right: points, abilities, money, weapons.
    build.ResultButton<CTabButton>(KeyPointsTab, 76, 440, TabY, TabHitRect).SetClickCode(PagePoints + 1);
    build.Sprite(3, SeparatorGraphic, 475, TabY);
    build.ResultButton<CTabButton>(KeyAbilitiesTab, 77, 480, TabY, TabHitRect).SetClickCode(PageAbilities + 1);
    build.Sprite(5, SeparatorGraphic, 515, TabY);
    // On screen the money tab sits third, although PageMoney is 1.
    build.ResultButton<CTabButton>(KeyMoneyTab, 78, 520, TabY, TabHitRect).SetClickCode(PageMoney + 1);
    build.Sprite(7, SeparatorGraphic, 555, TabY);
    build.ResultButton<CTabButton>(KeyWeaponsTab, 75, 560, TabY, TabHitRect).SetClickCode(PageWeapons + 1);
    ShowPage(PagePoints);
}

void CTrainingScreen::ShowPage(int page)
{
    pages_->SetState(page);
    ShowTabOfPage(*this,
                  {{KeyPointsTab, PagePoints},
                   {KeyMoneyTab, PageMoney},
                   {KeyAbilitiesTab, PageAbilities},
                   {KeyWeaponsTab, PageWeapons}},
                  page);
}

void CTrainingScreen::Reset(CSceneContext& context)
{
    ResetChildren(context);
    SetState(StateIdle);
}

void CTrainingScreen::Update(CSceneContext& context)
{
    // Example: the abilities tab writes 3, which gives page 2. Idle 0 gives -1 and returns early,
    // so the state is left alone.
    const int page = GetState() - 1;
    if (page < 0 || page >= PageCount) return;
    ShowPage(page);
    // The reset comes after ShowPage and drops what was prepared, so a tab always opens its page
    // fresh.
    pages_->Reset(context);
    SetState(StateIdle);
}

} // namespace QLN

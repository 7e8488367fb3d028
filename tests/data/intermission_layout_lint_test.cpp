// The layout lint of the intermission's own windows over the demo's
// pictures: the unit summary card, the main menu with its kill-count box,
// and the character menu's pages, each element drawn alone on a screen
// cleared to a colour no picture uses. Every number stands on its label's
// row, every text inside its plate with a margin, no two plates meet, every
// page inside the menu's frame, and no frame's edge cuts through an element.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/draw/gui_library.h"
#include "framework/game_main.h"
#include "story/intermission/ability_training_page.h"
#include "story/intermission/character_menu.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/item_screen.h"
#include "story/intermission/kill_count_window.h"
#include "story/intermission/status_screen.h"
#include "story/intermission/training_screen.h"
#include "story/intermission/weapon_upgrade_page.h"
#include "tests/data/demo_story_world.h"
#include "tests/story/intermission_harness.h"
#include "tests/support/drawn_box.h"

namespace QLN {
namespace {

using Testing::Box;
using Testing::CoveredBox;
using Menu = CIntermissionMainMenu;

constexpr int Hero = 0;
constexpr int LastKey = 20;   // no window here keys a child above it
// Room a text keeps from its plate's outer edge: the rim and a little air,
// so that no letter touches the rim.
constexpr int TextMargin = 4;
// A row's plate is low: its name keeps off the rim.
constexpr int RowTextMargin = 2;

// The unit summary card's keys.
constexpr int CardFrame = 0;
struct LabelledNumber {
    int label;
    int number;
    const char* name;
};
constexpr LabelledNumber CardRows[] = {
    {2, 3, "Lv"}, {4, 5, "Exp"}, {8, 9, "HP"}, {10, 11, "EN"}, {12, 13, "SP"},
};

class IntermissionOnDemo {
public:
    IntermissionOnDemo() : world_(DemoData::LooseTree)
    {
        GUI::LoadGuiFile(world_.context.game->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
        CCampaign& campaign = world_.Database().campaign;
        campaign.Reset();
        campaign.party.insert(Hero);
        campaign.GetProgress(Hero, true);
        harness_ = std::make_unique<StoryTest::IntermissionHarness>(world_);
    }

    StoryTest::IntermissionHarness& Harness() { return *harness_; }

    // What `node` draws by itself, where its parents place it.
    Box DrawnAlone(CNode& node)
    {
        CFastPlane& screen = harness_->Screen();
        screen.Fill(Testing::BlankColour);
        harness_->Party().pass = false;
        node.Dispatch(harness_->Party());
        return CoveredBox(screen);
    }

    // What `window` draws with only its child under `key` shown.
    Box DrawnBox(CCompositeNode& window, int key)
    {
        std::map<CNode*, bool> wasVisible;
        for (int childKey = 0; childKey <= LastKey; ++childKey)
            if (CNode* child = window.FindChild(childKey)) {
                wasVisible[child] = child->IsVisible();
                child->SetVisible(childKey == key && child->IsVisible());
            }
        CFastPlane& screen = harness_->Screen();
        screen.Fill(Testing::BlankColour);
        harness_->Party().pass = false;
        window.Dispatch(harness_->Party());
        for (const auto& [child, visible] : wasVisible) child->SetVisible(visible);
        return CoveredBox(screen);
    }

private:
    DemoData::DemoStoryWorld world_;
    std::unique_ptr<StoryTest::IntermissionHarness> harness_;
};

void ExpectTextOnPlate(IntermissionOnDemo& demo, CCompositeNode& window, int text, int plate)
{
    const Box textBox = demo.DrawnBox(window, text);
    const Box plateBox = demo.DrawnBox(window, plate);
    ASSERT_FALSE(textBox.Empty()) << "key " << text << " draws nothing";
    EXPECT_TRUE(textBox.Grown(TextMargin).Inside(plateBox))
        << "key " << text << " draws " << Describe(textBox) << ", too near the edge of key " << plate << " "
        << Describe(plateBox);
}

TEST(IntermissionLayoutLint, CardNumbersStandBesideTheirLabelsInsideTheCard)
{
    IntermissionOnDemo demo;
    demo.Harness().Open(Hero);
    auto& card = dynamic_cast<CCompositeNode&>(*demo.Harness().Menu().FindChild(CIntermissionSubMenu::SummaryKey));
    const Box frame = demo.DrawnBox(card, CardFrame);
    std::vector<std::pair<int, Box>> elements;
    for (int key = CardFrame + 1; key <= LastKey; ++key) {
        if (!card.FindChild(key)) continue;
        const Box box = demo.DrawnBox(card, key);
        if (box.Empty()) continue;
        EXPECT_TRUE(box.Inside(frame)) << "key " << key << " draws " << Describe(box) << " outside the card " << Describe(frame);
        for (const auto& [other, otherBox] : elements)
            EXPECT_FALSE(box.Meets(otherBox)) << "keys " << other << " " << Describe(otherBox) << " and " << key << " "
                                              << Describe(box) << " overlap";
        elements.emplace_back(key, box);
    }
    for (const LabelledNumber& row : CardRows) {
        SCOPED_TRACE(row.name);
        const Box label = demo.DrawnBox(card, row.label);
        const Box number = demo.DrawnBox(card, row.number);
        const int labelMiddle = (label.top + label.bottom) / 2;
        EXPECT_LE(label.right, number.left) << "the label stands right of its number";
        EXPECT_TRUE(labelMiddle >= number.top && labelMiddle < number.bottom)
            << "label " << Describe(label) << " is not on the row of its number " << Describe(number);
    }
}

TEST(IntermissionLayoutLint, MainMenuTextsSitInsideTheirPlatesAndPlatesStandApart)
{
    IntermissionOnDemo demo;
    CCompositeNode& menu = demo.Harness().MainMenu();
    demo.Harness().RunFrames(1);
    // The card shows the member pointed at, its portrait standing above it.
    demo.Harness().Party().GetVariable(CIntermissionContext::VariableSelected) = Hero;
    menu.FindChild(Menu::SummaryKey)->Reset(demo.Harness().Party());
    const std::pair<int, int> labelsOnButtons[] = {
        {Menu::SearchLabelKey, Menu::SearchButtonKey},
        {Menu::DataLabelKey, Menu::DataButtonKey},
        {Menu::NextLabelKey, Menu::NextButtonKey},
        {Menu::TitleLabelKey, Menu::TitleButtonKey},
    };
    for (const auto& [label, button] : labelsOnButtons) ExpectTextOnPlate(demo, menu, label, button);

    auto& kills = dynamic_cast<CCompositeNode&>(*menu.FindChild(Menu::KillCountKey));
    ExpectTextOnPlate(demo, kills, CKillCountWindow::CaptionKey, CKillCountWindow::FrameKey);
    // The box is the save screen's figure stand too, which the screen's edge
    // keeps narrow: the count stands beside it, on the caption's row.
    const Box box = demo.DrawnBox(kills, CKillCountWindow::FrameKey);
    const Box caption = demo.DrawnBox(kills, CKillCountWindow::CaptionKey);
    const Box count = demo.DrawnBox(kills, CKillCountWindow::CountKey);
    const int captionMiddle = (caption.top + caption.bottom) / 2;
    EXPECT_GE(count.left, box.right + TextMargin) << "the count " << Describe(count) << " is not beside its box " << Describe(box);
    EXPECT_TRUE(captionMiddle >= count.top && captionMiddle < count.bottom)
        << "the count " << Describe(count) << " is not on the caption's row " << Describe(caption);

    const int plates[] = {Menu::PartyListKey,  Menu::SummaryKey,   Menu::SearchButtonKey, Menu::DataButtonKey,
                          Menu::NextButtonKey, Menu::KillCountKey, Menu::TitleButtonKey};
    // 検索 stands closer to データ than the plate they share is wide, which
    // ステータス and タイトルへ need: データ's plate, drawn after, lies over
    // the right end of 検索's, clear of its label. Nothing presses 検索.
    const std::pair<int, int> overlapping{Menu::SearchButtonKey, Menu::DataButtonKey};
    for (size_t first = 0; first < std::size(plates); ++first)
        for (size_t second = first + 1; second < std::size(plates); ++second) {
            if (std::pair{plates[first], plates[second]} == overlapping) continue;
            const Box a = demo.DrawnBox(menu, plates[first]);
            const Box b = demo.DrawnBox(menu, plates[second]);
            EXPECT_FALSE(a.Meets(b)) << "keys " << plates[first] << " " << Describe(a) << " and " << plates[second]
                                     << " " << Describe(b) << " meet";
        }
    const Box searchLabel = demo.DrawnBox(menu, Menu::SearchLabelKey);
    const Box dataPlate = demo.DrawnBox(menu, Menu::DataButtonKey);
    EXPECT_FALSE(searchLabel.Grown(TextMargin).Meets(dataPlate))
        << "データ's plate " << Describe(dataPlate) << " covers 検索 " << Describe(searchLabel);
}

// A frame's edge never runs through an element of its page: each lies
// inside the frame or clear of it.
void ExpectInsideOrClear(const Box& element, const Box& frame, const std::string& what)
{
    EXPECT_TRUE(element.Inside(frame) || !element.Meets(frame))
        << what << " draws " << Describe(element) << " across the edge of its frame " << Describe(frame);
}

constexpr int MenuFrameKey = 5;   // the frame under the pages

// A page of the character menu as a player opens it, with the frame its
// elements stand in.
struct MenuPage {
    const char* name;
    int menuPage;
    int subPage;
    // The page's frame, and the window whose children stand in it.
    std::function<CNode&(CIntermissionSubMenu&)> frame;
    std::function<CCompositeNode&(CIntermissionSubMenu&)> elements;
};

CStatusScreen& StatusOf(CIntermissionSubMenu& menu)
{
    return dynamic_cast<CStatusScreen&>(*menu.GetPages().GetChild(CIntermissionSubMenu::PageStatus));
}
CTrainingScreen& TrainingOf(CIntermissionSubMenu& menu)
{
    return dynamic_cast<CTrainingScreen&>(*menu.GetPages().GetChild(CIntermissionSubMenu::PageTraining));
}
CItemScreen& ItemsOf(CIntermissionSubMenu& menu)
{
    return dynamic_cast<CItemScreen&>(*menu.GetPages().GetChild(CIntermissionSubMenu::PageItems));
}
CCompositeNode& WeaponListFrame(CIntermissionSubMenu& menu)
{
    return dynamic_cast<CCompositeNode&>(*StatusOf(menu).GetWeaponPage().FindChild(CStatusWeaponPage::KeyListFrame));
}
MenuPage TrainingPage(const char* name, int page)
{
    return {name, CIntermissionSubMenu::PageTraining, page,
            [](CIntermissionSubMenu& menu) -> CNode& { return *TrainingOf(menu).FindChild(CTrainingScreen::KeyFrame); },
            [](CIntermissionSubMenu& menu) -> CCompositeNode& {
                return dynamic_cast<CCompositeNode&>(*TrainingOf(menu).GetPages().GetCurrentChild());
            }};
}
MenuPage ItemPage(const char* name, int page)
{
    return {name, CIntermissionSubMenu::PageItems, page,
            [](CIntermissionSubMenu& menu) -> CNode& {
                return *dynamic_cast<CCompositeNode&>(*ItemsOf(menu).GetPages().GetCurrentChild()).FindChild(0);
            },
            [](CIntermissionSubMenu& menu) -> CCompositeNode& {
                return dynamic_cast<CCompositeNode&>(*ItemsOf(menu).GetPages().GetCurrentChild());
            }};
}

const MenuPage WeaponPage = {"weapon page", CIntermissionSubMenu::PageStatus, CStatusScreen::PageWeapons,
                              [](CIntermissionSubMenu& menu) -> CNode& { return *WeaponListFrame(menu).FindChild(0); },
                              WeaponListFrame};
const MenuPage WeaponUpgradePage = TrainingPage("weapon upgrade page", 3);

const MenuPage MenuPages[] = {
    {"status sheet", CIntermissionSubMenu::PageStatus, CStatusScreen::PageSheet, nullptr, nullptr},
    WeaponPage,
    TrainingPage("point training page", 0),
    TrainingPage("money training page", 1),
    TrainingPage("ability training page", 2),
    WeaponUpgradePage,
    ItemPage("equip page", 0),
    ItemPage("transfer page", 1),
};

void ShowPage(CIntermissionSubMenu& menu, const MenuPage& page, CSceneContext& context)
{
    menu.GetPages().SetState(page.menuPage);
    CStateSwitch* pages = nullptr;
    if (page.menuPage == CIntermissionSubMenu::PageStatus) pages = &StatusOf(menu).GetPages();
    if (page.menuPage == CIntermissionSubMenu::PageTraining) pages = &TrainingOf(menu).GetPages();
    if (page.menuPage == CIntermissionSubMenu::PageItems) pages = &ItemsOf(menu).GetPages();
    pages->SetState(page.subPage);
    pages->GetCurrentChild()->Reset(context);
}

TEST(IntermissionLayoutLint, CharacterMenuPagesStandInsideTheMenuFrameAndNoFrameEdgeCutsTheirElements)
{
    IntermissionOnDemo demo;
    demo.Harness().Open(Hero);
    CIntermissionSubMenu& menu = demo.Harness().Menu();
    for (const MenuPage& page : MenuPages) {
        SCOPED_TRACE(page.name);
        ShowPage(menu, page, demo.Harness().Party());
        const Box outer = demo.DrawnAlone(*menu.FindChild(MenuFrameKey));
        const Box shown = demo.DrawnAlone(*menu.FindChild(CIntermissionSubMenu::PagesKey));
        EXPECT_TRUE(shown.Inside(outer)) << "the page draws " << Describe(shown) << " past the menu's frame " << Describe(outer);
        if (!page.frame) continue;
        CNode& frameNode = page.frame(menu);
        const Box frame = demo.DrawnAlone(frameNode);
        CCompositeNode& window = page.elements(menu);
        for (int key = 0; key <= LastKey; ++key) {
            CNode* element = window.FindChild(key);
            if (!element || element == &frameNode) continue;
            const Box box = demo.DrawnAlone(*element);
            if (!box.Empty()) ExpectInsideOrClear(box, frame, "key " + std::to_string(key));
        }
    }
}

// The rim of a list's panel.
constexpr int PanelRim = 2;

// A page with a weapon list, whose frame is the panel the rows stand on, and
// the window whose children are its rows.
struct WeaponRows {
    MenuPage page;
    std::function<CCompositeNode&(CIntermissionSubMenu&)> rows;
    int firstRow;
    int lastRow;
};

// The weapon lists of the status screen and of the weapon upgrade page: each
// row the hero's weapons fill, its plate and kind icon included, stands on
// the list's panel clear of its rim.
TEST(IntermissionLayoutLint, WeaponRowsStandOnTheirListPanelClearOfItsRim)
{
    const WeaponRows lists[] = {
        {WeaponPage, [](CIntermissionSubMenu& menu) -> CCompositeNode& { return StatusOf(menu).GetWeaponPage(); },
         CStatusWeaponPage::KeyFirstRow, CStatusWeaponPage::KeyLastRow},
        {WeaponUpgradePage, WeaponUpgradePage.elements, CWeaponUpgradePage::KeyFirstRow, CWeaponUpgradePage::KeyLastRow},
    };
    IntermissionOnDemo demo;
    demo.Harness().Open(Hero);
    CIntermissionSubMenu& menu = demo.Harness().Menu();
    for (const WeaponRows& list : lists) {
        SCOPED_TRACE(list.page.name);
        ShowPage(menu, list.page, demo.Harness().Party());
        CCompositeNode& page = list.rows(menu);
        const Box panel = demo.DrawnAlone(list.page.frame(menu));
        int shown = 0;
        for (int key = list.firstRow; key <= list.lastRow; ++key) {
            CNode& row = *page.FindChild(key);
            if (!row.IsVisible()) continue;
            ++shown;
            const Box box = demo.DrawnAlone(row);
            EXPECT_TRUE(box.Inside(panel.Grown(-PanelRim)))
                << "row " << key << " draws " << Describe(box) << " on or past the rim of its panel " << Describe(panel);
        }
        EXPECT_GT(shown, 0) << "the hero's weapons fill no row";
    }
}

// What the button's plate covers: its normal sprite alone.
Box PlateBox(IntermissionOnDemo& demo, CButton& button)
{
    CSpriteNode plate;
    plate.GetSprite() = button.GetSprites()[CButton::StateNormal];
    plate.SetPosition(button.GetTransform(true).x, button.GetTransform(true).y);
    return demo.DrawnAlone(plate);
}

// The ability page: each name inside its slot's or entry's plate, clear of
// its rim, the longest a slot holds included; and the price heading stands
// over the prices of each column of the grid.
TEST(IntermissionLayoutLint, AbilityNamesSitInsideTheirPlatesUnderAPriceHeading)
{
    IntermissionOnDemo demo;
    demo.Harness().Open(Hero);
    CIntermissionSubMenu& menu = demo.Harness().Menu();
    ShowPage(menu, TrainingPage("ability training page", 2), demo.Harness().Party());
    auto& page = dynamic_cast<CAbilityTrainingPage&>(*TrainingOf(menu).GetPages().GetCurrentChild());
    // A slot holding カウンター, whose name runs longest.
    auto& counterSlot = dynamic_cast<CTalentSlotButton&>(*page.FindChild(CAbilityTrainingPage::KeyFirstSlot + 1));
    counterSlot.abilityId = 4;
    counterSlot.level = 1;
    counterSlot.Reset(demo.Harness().Party());
    for (int key = CAbilityTrainingPage::KeyFirstSlot; key <= CAbilityTrainingPage::KeyLastEntry; ++key) {
        auto* button = dynamic_cast<CTalentSlotButton*>(page.FindChild(key));
        if (!button) continue;
        const Box name = demo.DrawnAlone(button->GetLabel());
        if (name.Empty()) continue;
        const Box plate = PlateBox(demo, *button);
        EXPECT_TRUE(name.Grown(RowTextMargin).Inside(plate))
            << "key " << key << ": the name " << Describe(name) << " is on or past the rim of its plate " << Describe(plate);
    }
    const Box heading = demo.DrawnAlone(*page.FindChild(27));
    for (int firstOfColumn : {9, 15, 21}) {
        auto& entry = dynamic_cast<CAbilityEntryButton&>(*page.FindChild(firstOfColumn));
        auto& price = const_cast<CNumberSwitch&>(entry.GetPrice());
        const Box digits = demo.DrawnAlone(price);
        const Box plate = PlateBox(demo, entry);
        EXPECT_TRUE(heading.left < digits.right && digits.left < heading.right && heading.bottom <= plate.top)
            << "no price heading " << Describe(heading) << " over the prices " << Describe(digits) << " of key "
            << firstOfColumn << "'s column";
    }
}

} // namespace
} // namespace QLN

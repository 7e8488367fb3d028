// The layout lint of the intermission's own windows over the demo's
// pictures: the unit summary card and the main menu with its kill-count box,
// each element drawn alone on a screen cleared to a colour no picture uses.
// Every number stands on its label's row, every text inside its plate with a
// margin, and no two plates meet.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "framework/draw/gui_library.h"
#include "framework/game_main.h"
#include "story/intermission/character_menu.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/kill_count_window.h"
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
// Room a text keeps from its plate's outer edge: the rim and a little air.
constexpr int TextMargin = 3;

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
    const std::pair<int, int> labelsOnButtons[] = {
        {Menu::SearchLabelKey, Menu::SearchButtonKey},
        {Menu::DataLabelKey, Menu::DataButtonKey},
        {Menu::NextLabelKey, Menu::NextButtonKey},
        {Menu::TitleLabelKey, Menu::TitleButtonKey},
    };
    for (const auto& [label, button] : labelsOnButtons) ExpectTextOnPlate(demo, menu, label, button);

    auto& kills = dynamic_cast<CCompositeNode&>(*menu.FindChild(Menu::KillCountKey));
    for (int text : {CKillCountWindow::CaptionKey, CKillCountWindow::CountKey})
        ExpectTextOnPlate(demo, kills, text, CKillCountWindow::FrameKey);

    const int plates[] = {Menu::SearchButtonKey, Menu::DataButtonKey, Menu::NextButtonKey, Menu::KillCountKey,
                          Menu::TitleButtonKey};
    for (size_t first = 0; first < std::size(plates); ++first)
        for (size_t second = first + 1; second < std::size(plates); ++second) {
            const Box a = demo.DrawnBox(menu, plates[first]);
            const Box b = demo.DrawnBox(menu, plates[second]);
            EXPECT_FALSE(a.Meets(b)) << "keys " << plates[first] << " " << Describe(a) << " and " << plates[second]
                                     << " " << Describe(b) << " meet";
        }
}

} // namespace
} // namespace QLN

// The unit panel's numbers over the demo's pictures, each part drawn alone on
// a screen cleared to a colour no picture uses: the digits, the slashes and
// an unknown unit's pips stand clear of every gauge's bar, and a slash keeps
// a pixel from the numbers or pips on either side of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "tactics/panels/unit_panel.h"
#include "tests/support/drawn_box.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using QLN::Testing::BlankColour;
using QLN::Testing::Box;
using QLN::Testing::CoveredBox;
using Testing::FieldBattle;

constexpr int PipPartCount = 6;

struct Part {
    std::string name;
    CNode* node;
};

// What the panel draws with only `shown` of its parts visible.
Box DrawnAlone(FieldBattle& battle, CUnitPanel& panel, const std::vector<Part>& parts, const CNode* shown)
{
    std::vector<bool> wasVisible;
    for (const Part& part : parts) {
        wasVisible.push_back(part.node->IsVisible());
        part.node->SetVisible(part.node == shown && part.node->IsVisible());
    }
    CFastPlane& screen = battle.game.Screen();
    screen.Fill(BlankColour);
    battle.world->pass = false;
    panel.Dispatch(*battle.world);
    for (size_t at = 0; at < parts.size(); ++at) parts[at].node->SetVisible(wasVisible[at]);
    return CoveredBox(screen);
}

struct Drawn {
    std::string name;
    Box box;
};

// The drawn boxes of the parts, those that draw nothing left out.
std::vector<Drawn> Boxes(FieldBattle& battle, CUnitPanel& panel, const std::vector<Part>& parts, size_t first, size_t end)
{
    std::vector<Drawn> boxes;
    for (size_t at = first; at < end; ++at) {
        const Box box = DrawnAlone(battle, panel, parts, parts[at].node);
        if (!box.Empty()) boxes.push_back({parts[at].name, box});
    }
    return boxes;
}

struct GaugeNumbers {
    int hp;
    int hpMaximum;
    int en;
    int enMaximum;
};

class UnitPanelNumbers : public testing::TestWithParam<int> {
protected:
    // The panel of the side under test, its frame and side badge hidden,
    // with the parts it draws listed: the bars first, then the gauges'
    // numbers, then the pip panel's parts.
    void Build(const GaugeNumbers& numbers, bool known)
    {
        panel = std::make_unique<CUnitPanel>(GetParam());
        panel->OnInit(*battle.world);
        const std::pair<const char*, int> gauges[] = {{"HP", CUnitPanel::HpKey}, {"EN", CUnitPanel::EnKey}};
        const int values[][2] = {{numbers.hp, numbers.hpMaximum}, {numbers.en, numbers.enMaximum}};
        for (int at = 0; at < 2; ++at) {
            CGauge& gauge = BuiltChild<CGauge>(*panel, gauges[at].second);
            ShowUnitGauge(gauge, values[at][0], values[at][1], known);
            gauge.Recompute();
        }
        for (const auto& [name, key] : gauges) parts.push_back({std::string(name) + " bar", &BuiltChild<CGauge>(*panel, key).GetBar()});
        barCount = parts.size();
        for (const auto& [name, key] : gauges) {
            CGauge& gauge = BuiltChild<CGauge>(*panel, key);
            parts.push_back({std::string(name) + " value", &gauge.GetValueSwitch()});
            parts.push_back({std::string(name) + " slash", &gauge.GetSeparator()});
            parts.push_back({std::string(name) + " maximum", &gauge.GetMaximum()});
        }
        auto& pips = BuiltChild<CUnitPipPanel>(*panel, CUnitPanel::PipsKey);
        pips.SetVisible(!known);
        for (int key = 0; key < PipPartCount; ++key)
            parts.push_back({"pip part " + std::to_string(key), &BuiltChild<CNode>(pips, key)});
        for (int key : {CUnitPanel::FrameKey, CUnitPanel::SideKey}) BuiltChild<CNode>(*panel, key).SetVisible(false);
    }

    void ExpectNothingOnTheBars()
    {
        const std::vector<Drawn> bars = Boxes(battle, *panel, parts, 0, barCount);
        ASSERT_EQ(bars.size(), barCount) << "every bar draws";
        const std::vector<Drawn> others = Boxes(battle, *panel, parts, barCount, parts.size());
        ASSERT_FALSE(others.empty());
        // A row or more apart: digits that touch a bar read as standing on it.
        for (const Drawn& bar : bars)
            for (const Drawn& other : others)
                EXPECT_FALSE(bar.box.Grown(1).Meets(other.box)) << other.name << " " << Describe(other.box) << " stands on the "
                                                        << bar.name << " " << Describe(bar.box);
    }

    FieldBattle battle{""};
    std::unique_ptr<CUnitPanel> panel;
    std::vector<Part> parts;
    size_t barCount = 0;
};

TEST_P(UnitPanelNumbers, TheNumbersStandClearOfTheBarsAndTheSlashApartFromThem)
{
    const GaugeNumbers cases[] = {
        {3200, 3200, 160, 160},
        {225, 300, 99, 100},
        {600, 9999, 100, 999},
    };
    for (const GaugeNumbers& c : cases) {
        SCOPED_TRACE("HP " + std::to_string(c.hp) + "/" + std::to_string(c.hpMaximum) + ", EN " + std::to_string(c.en) +
                     "/" + std::to_string(c.enMaximum));
        parts.clear();
        Build(c, true);
        ExpectNothingOnTheBars();
        const std::vector<Drawn> numbers = Boxes(battle, *panel, parts, barCount, parts.size());
        for (const char* gauge : {"HP", "EN"}) {
            const std::string name(gauge);
            const auto find = [&](const std::string& part) {
                for (const Drawn& drawn : numbers)
                    if (drawn.name == name + " " + part) return drawn.box;
                ADD_FAILURE() << name << " " << part << " draws nothing";
                return Box{};
            };
            const Box slash = find("slash").Grown(1);
            for (const char* side : {"value", "maximum"})
                EXPECT_FALSE(slash.Meets(find(side)))
                    << name << "'s slash " << Describe(find("slash")) << " touches its " << side << " " << Describe(find(side));
        }
    }
}

TEST_P(UnitPanelNumbers, AnUnknownUnitsPipsStandClearOfTheBarsAndOfTheSlashes)
{
    Build({1200, 3200, 60, 160}, false);
    ExpectNothingOnTheBars();
    const std::vector<Drawn> pips = Boxes(battle, *panel, parts, parts.size() - PipPartCount, parts.size());
    ASSERT_EQ(pips.size(), static_cast<size_t>(PipPartCount)) << "every pip row and slash draws";
    for (auto first = pips.begin(); first != pips.end(); ++first)
        for (auto second = std::next(first); second != pips.end(); ++second)
            EXPECT_FALSE(first->box.Grown(1).Meets(second->box))
                << first->name << " " << Describe(first->box) << " touches " << second->name << " " << Describe(second->box);
}

INSTANTIATE_TEST_SUITE_P(Sides, UnitPanelNumbers, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? std::string("Left") : std::string("Right"); });

} // namespace
} // namespace QLN::SLG

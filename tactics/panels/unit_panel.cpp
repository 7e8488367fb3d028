// Building the unit summary panel and its pips, for either side.
#include "tactics/panels/unit_panel.h"

#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "tactics/panels/sprite_row.h"
#include "tactics/world/unit.h"

namespace QLN::SLG {
namespace {

struct Point {
    int x;
    int y;
};

// Each pair holds the side-0 value, then the side-1 one.
struct GaugeLayout {
    int key;
    int bar;
    Point position[2];
    int maximumX[2];
    int valueX[2];
    int separatorX[2];
};

constexpr int GaugeTextY = 2;

// Side 1 mirrors side 0: the HP gauge moves from x 73 to 22 with its numbers further right, and
// the EN gauge's value and slash take negative x against its origin at 113.
constexpr GaugeLayout Gauges[] = {
    {CUnitPanel::HpKey, 37, {{73, 14}, {22, 14}}, {124, 136}, {67, 78}, {76, 89}},
    {CUnitPanel::EnKey, 38, {{73, 30}, {113, 30}}, {100, 21}, {67, -13}, {76, -4}},
};

// The panel origin for side 0 is x 10; for side 1 it is x 388.
constexpr Point PanelPosition[2] = {{10, 10}, {388, 10}};
constexpr int FirstFrameGraphic = 265;
constexpr Point BadgePosition[2] = {{16, 5}, {206, 5}};

void AddGauge(CWindowBuilder& build, const GaugeLayout& layout, int side)
{
    CGauge& gauge = build.Add(std::make_unique<CGauge>(), layout.key);
    gauge.SetPosition(layout.position[side].x, layout.position[side].y);
    // Only side-0 gauges are left-anchored, matching the mirrored layout of side 1.
    gauge.SetLeftAnchored(side == 0);
    build.Layout().AttachSprite(gauge.GetBar(), layout.bar, 0, 0);
    build.Layout().AttachNumberSprites(gauge.GetMaximum(), 209, layout.maximumX[side], GaugeTextY);
    // The value uses the same digit graphic 209 as the maximum and switches to graphic 215 in its
    // warning face.
    build.AddFaces(gauge.GetValueSwitch(), layout.valueX[side], GaugeTextY,
                   {{CGauge::FaceNormal, 209}, {CGauge::FaceWarning, 215}});
    // Graphic 210 is the "/" slash between value and maximum.
    build.Layout().AttachSprite(gauge.GetSeparator(), 210, layout.separatorX[side], GaugeTextY);
}

// Per side, the pip panel's rows of 6 and 3 pips with "/" between them.
constexpr PipPart PipParts[2][6] = {
    {{6, 187, 16}, {0, 138, 16}, {6, 130, 16}, {3, 163, 32}, {0, 138, 32}, {3, 130, 32}},
    {{6, 158, 16}, {0, 109, 16}, {6, 100, 16}, {3, 134, 32}, {0, 109, 32}, {3, 102, 32}},
};

} // namespace

void CUnitPanel::OnInit(CSceneContext& context)
{
    // Any side other than 0 takes the side-1 layout, so each per-side table needs only two
    // entries.
    const int side = side_ == 0 ? 0 : 1;
    SetPosition(PanelPosition[side].x, PanelPosition[side].y);
    CWindowBuilder build(*this, context);
    build.Sprite(FrameKey, FirstFrameGraphic + side, 0, 0);
    // The badge switch maps states 0, 1 and 2 to graphics 11, 12 and 13; SetUnit sets the state to
    // the unit's side.
    build.SpriteSwitch(SideKey, BadgePosition[side].x, BadgePosition[side].y, {{0, 11}, {1, 12}, {2, 13}});
    for (const GaugeLayout& gauge : Gauges) AddGauge(build, gauge, side);
    auto pips = std::make_unique<CUnitPipPanel>();
    // The pip panel's OnInit reads this state to choose its row of parts, so the state must be set
    // before OnInit runs.
    pips->SetState(side);
    build.Add(std::move(pips), PipsKey).OnInit(context);
}

void CUnitPanel::SetUnit(const CUnit& unit)
{
    const CUnitStatus& status = unit.status;
    const bool revealed = unit.position.revealed;
    BuiltChild<CNode>(*this, SideKey).SetState(unit.side);
    ShowUnitGauge(BuiltChild<CGauge>(*this, HpKey), status.GetHp(), status.battle.hp, revealed);
    ShowUnitGauge(BuiltChild<CGauge>(*this, EnKey), status.GetEn(), status.battle.en, revealed);
    // The pips stand in for the numbers an unrevealed unit hides.
    BuiltChild<CNode>(*this, PipsKey).SetVisible(!revealed);
}

void ShowUnitGauge(CGauge& gauge, int value, int maximum, bool numbersShown)
{
    gauge.GetMaximum().SetValue(maximum);
    gauge.SetValue(value);
    // The bar is left out of this list, so it stays shown when the numbers hide.
    for (CNode* part : std::initializer_list<CNode*>{&gauge.GetValueSwitch(), &gauge.GetMaximum(), &gauge.GetSeparator()})
        part->SetVisible(numbersShown);
}

void CUnitPipPanel::OnInit(CSceneContext& context)
{
    BuildPipParts(*this, PipParts[GetState() == 0 ? 0 : 1], context);
}

} // namespace QLN::SLG

/*
 * Builds a unit summary from a fixed list of sprites, numbers, a label and three gauges. Each
 * gauge has a sprite under the key just before its own, and the owner later fills the portrait and
 * the values by key.
 */
#include "framework/windows/unit_summary_window.h"

#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

struct GaugeLayout {
    int key;
    int x;
    int y;
    int bar;
    int maximumX;
    bool separator;   // graphic 210 at (66, 2); hidden otherwise
};

// Only the first gauge shows the separator, and its maximum sits further right, at x 114.
constexpr GaugeLayout Gauges[] = {
    {9, 162, 43, 37, 114, true},
    {11, 162, 59, 38, 90, false},
    {13, 162, 75, 39, 90, false},
};

void AddGauge(CWindowBuilder& build, const GaugeLayout& layout)
{
    CGauge& gauge = build.Add(std::make_unique<CGauge>(), layout.key);
    gauge.SetPosition(layout.x, layout.y);
    // The gauge is added first, so its bar, maximum, value faces and separator belong to a node
    // the window already holds.
    build.Layout().AttachSprite(gauge.GetBar(), layout.bar, 0, 0);
    build.Layout().AttachNumberSprites(gauge.GetMaximum(), 209, layout.maximumX, 2);
    // The value faces switch between digit graphics 209 and 215 by the gauge's face state.
    build.AddFaces(gauge.GetValueSwitch(), 57, 2, {{CGauge::FaceNormal, 209}, {CGauge::FaceWarning, 215}});
    if (layout.separator) build.Layout().AttachSprite(gauge.GetSeparator(), 210, 66, 2);
    else gauge.GetSeparator().SetVisible(false);
}

} // namespace

void CUnitSummaryWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, 242, 0, 0);
    build.EmptySprite(1);
    build.Sprite(2, 3, 230, 4);
    build.Number(3, 209, 245, 4);
    build.Sprite(4, 8, 287, 4);
    build.Number(5, 209, 320, 4);
    build.Label(6, 143, 13);
    build.SpriteSwitch(7, 305, 6, {{0, 11}, {1, 12}, {2, 13}});
    build.Sprite(8, 4, 159, 49);
    AddGauge(build, Gauges[0]);
    build.Sprite(10, 5, 159, 65);
    AddGauge(build, Gauges[1]);
    build.Sprite(12, 6, 158, 81);
    AddGauge(build, Gauges[2]);
    build.Number(14, 209, 308, 81);
}

} // namespace QLN

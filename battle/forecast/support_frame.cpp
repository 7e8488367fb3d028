#include "battle/forecast/support_frame.h"

#include "framework/windows/window_builder.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

constexpr int FrameGraphic = 271;
// The frame's picture is its column's side: the left column shows the
// player's opponent in the enemy's colour, as the column's other panels.
constexpr size_t ColumnPicture[2] = {SLG::SideEnemy, SLG::SidePlayer};
constexpr int LabelGraphic = 181;
constexpr int LabelX[2] = {212, 17};
constexpr int LabelY = -5;

} // namespace

void CSupportFrame::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Layout().AttachPicture(build.EmptySprite(FrameKey), FrameGraphic, ColumnPicture[side_], 0, 0);
    build.Sprite(LabelKey, LabelGraphic, LabelX[side_], LabelY);
}

} // namespace QLN::Battle

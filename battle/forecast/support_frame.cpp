#include "battle/forecast/support_frame.h"

#include "framework/windows/window_builder.h"

namespace QLN::Battle {
namespace {

constexpr int FrameGraphic = 271;
constexpr int LabelGraphic = 181;
constexpr int LabelX[2] = {212, 17};
constexpr int LabelY = -5;

} // namespace

void CSupportFrame::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(FrameKey, FrameGraphic, 0, 0);
    build.Sprite(LabelKey, LabelGraphic, LabelX[side_], LabelY);
}

} // namespace QLN::Battle

// Building the campaign bar.
#include "framework/windows/campaign_bar.h"

#include "framework/windows/window_builder.h"

namespace QLN {

void CCampaignBar::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, GetState() == 0 ? 249 : 250, 0, 0);
    build.Number(1, 225, 0, 0);
    build.Label(2, 170, 28);
    build.Number(3, 209, 236, 13);
    build.Number(4, 209, 343, 13);
    build.Number(5, 209, 469, 13);
    build.Number(6, 209, 548, 13);
    build.SpriteSwitch(7, 561, 2, {{0, 42}, {1, 41}, {2, 40}});
}

} // namespace QLN

#include "app/placeholder_scene.h"

#include "platform/plane.h"

namespace QLN {

void CPlaceholderScene::OnInit(CSceneContext& context) { InheritContext(context); }

void CPlaceholderScene::Dispatch(CSceneContext& context)
{
    CScene::Dispatch(context);
    if (!context.pass) Draw(context);
}

void CPlaceholderScene::Draw(CSceneContext& context)
{
    // A deep blue that shifts a little with the type, so screenshots tell
    // the scenes apart.
    if (context.screen && *context.screen) (*context.screen)->Fill(0xFF101830u + static_cast<uint32_t>(type_) * 0x0C0000u);
}

} // namespace QLN

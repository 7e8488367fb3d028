/*
 * Draws the label's last rendered text plane on the context's screen at its composed position and
 * alpha; nothing is drawn without a screen.
 */
#include "framework/draw/text_label.h"

#include "framework/draw/sprite_blit.h"

namespace QLN {

void CTextLabel::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (!screen) return;
    const NodeTransform transform = GetTransform(true);
    screen->BltAuto(text_.GetPlane(), transform.x, transform.y, AlphaToRatio(transform.alpha));
}

} // namespace QLN

#include "framework/windows/battle_status_window.h"

#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

// Far enough from the captions painted into the frame, which end at x 86,
// that a four-digit toughness keeps clear of its caption.
constexpr int ValueColumnRight = 125;

} // namespace

void CBattleStatusWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(0, 243, 0, 0);
    CTextLabel& heading = build.Label(1, 171, -5);
    CFontSettings& font = heading.GetFont();
    font.SetSize(12);
    font.SetColor(0xFFFFFF);
    font.SetShadowOffset(0, 0);
    // The smooth Mincho B at this size loses its bowls and reads as R; hard
    // edges keep them.
    font.SetCrisp(true);
    font.SetText("Battle Status");
    heading.UpdateText();
    build.Number(2, 225, ValueColumnRight, 20);
    build.Number(3, 225, ValueColumnRight, 43);
    build.Number(4, 225, 56, 67);
    build.Number(5, 225, ValueColumnRight, 67);
    build.SpriteSwitch(6, 0, 0, {{3, 69}, {2, 70}, {1, 71}, {0, 72}});
    build.Number(7, 225, 245, 94);
    build.Number(8, 241, 242, 53);
    build.Sprite(9, 27, 168, 30);
}

} // namespace QLN

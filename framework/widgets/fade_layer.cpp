#include "framework/widgets/fade_layer.h"

#include "framework/draw/sprite_blit.h"
#include "platform/fast_draw.h"

namespace QLN {

CFadeLayer::CFadeLayer() : plane_(CFastDraw::Width, CFastDraw::Height)
{
    SetVisible(false);
}

int CFadeLayer::FadeOut(int frames)
{
    if (IsFading()) return 0;
    Start(0, 255, frames);
    return 1;
}

void CFadeLayer::FadeIn(int frames)
{
    if (!IsFading()) Start(255, 0, frames);
}

void CFadeLayer::Start(int startAlpha, int endAlpha, int frames)
{
    // The counter reaches the end at its first step when `frames` is 0 or
    // less, so a zero-frame fade ends at once without dividing by zero.
    counter_.Set(startAlpha, endAlpha, frames);
    SetState(StateFading);
    SetVisible(true);
}

void CFadeLayer::SetColor(COLORREF colour) { plane_.Clear(colour); }

void CFadeLayer::Update(CSceneContext& context)
{
    if (!IsFading()) return;
    counter_.Inc();
    const int current = counter_.Get();
    if (counter_.IsEnd()) {
        SetState(StateIdle);
        if (current == 0) SetVisible(false);
    }
    SetAlpha(current);
}

void CFadeLayer::Draw(CSceneContext& context)
{
    CFastPlane* screen = GetScreen(context);
    if (screen) screen->BltAuto(&plane_, 0, 0, AlphaToRatio(GetAlpha()));
}

} // namespace QLN

// The battle demo's damage figure: shown, faded in, hidden by a step.
#include "battle/demo/damage_number.h"

#include "battle/demo/demo_screen.h"
#include "framework/draw/gui_library.h"
#include "framework/game_main.h"

namespace QLN::Demo {
namespace {

constexpr int LargeYellowDigits = 241;

} // namespace

CDamageNumber::CDamageNumber()
{
    // Links the digit node to this node as its parent.
    number_.SetParent(CSmartPointer<CNode>::Link(this));
}

void CDamageNumber::OnInit(CSceneContext& context)
{
    context.game->GetSystemLayout().AttachNumberSprites(number_, LargeYellowDigits, 0, 0);
    SetState(StateStill);
}

void CDamageNumber::Show(int xIndex, int value)
{
    number_.SetValue(value);
    // Keeps the current y and moves only to the standing x of the given side.
    SetPosition(StandingX[static_cast<size_t>(SideIndex(xIndex))], GetY());
    SetVisible(true);
    SetAlpha(0);
    // Alpha runs from 0 to 255 over FadeFrames updates, starting from the alpha set invisible just
    // above.
    fade_.Set(0, 255, FadeFrames);
    SetState(StateFadingIn);
}

void CDamageNumber::Update(CSceneContext&)
{
    // Only a fade in progress changes anything. Reaching the end returns to StateStill, so the
    // figure stays at full alpha.
    if (GetState() != StateFadingIn) return;
    fade_.Inc();
    SetAlpha(fade_.Get());
    if (fade_.IsEnd()) SetState(StateStill);
}

} // namespace QLN::Demo

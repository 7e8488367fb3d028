/*
 * The window adopts its picture, caption frame and caption in the constructor and sets the frame
 * graphic and caption style on init. It dispatches the three parts in that order outside the pass,
 * and it re-lays the caption only when the table actually showed an entry.
 */
#include "story/adventure/back_window.h"

#include "framework/game_main.h"
#include "framework/widgets/adopt_parts.h"
#include "story/adventure/back_table.h"

namespace QLN {
namespace {

constexpr int CaptionFrameGraphic = 279;
constexpr COLORREF CaptionColour = 0xFFFFFF;

} // namespace

CAdvBackWindow::CAdvBackWindow()
{
    AdoptParts(*this, {&picture_, &captionFrame_, &caption_});
}

void CAdvBackWindow::OnInit(CSceneContext& context)
{
    context.game->GetSystemLayout().AttachSprite(captionFrame_, CaptionFrameGraphic, 0, 0);
    caption_.SetPosition(500, 9);
    caption_.GetFont().SetColor(CaptionColour);
}

void CAdvBackWindow::Dispatch(CSceneContext& context)
{
    // Nothing is dispatched while context.pass is set or while the window is hidden.
    if (context.pass || !IsVisible()) return;
    DispatchParts(context, {&picture_, &captionFrame_, &caption_});
}

void CAdvBackWindow::ShowBack(CBackTable& table, int number)
{
    // UpdateText runs only after a successful Show. A failed Show keeps both the old picture and
    // the old caption text.
    if (table.Show(picture_, caption_, number)) caption_.UpdateText();
}

} // namespace QLN

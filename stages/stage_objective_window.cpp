/*
 * Fills the objective window with the stage's three texts. BuildText draws the shared frame first
 * and then adds one label under each row's text switch. The switch, chosen by row key, decides
 * when its row shows. Each label gets Shift-JIS text and sits at a fixed x, with the y set by the
 * row.
 */
#include "stages/stage_objective_window.h"

#include "framework/widgets/text_switch.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN::SLG {
namespace {

constexpr int TextX = 28;

void AddStageText(CObjectiveWindow& window, int rowKey, const char* text, int y)
{
    auto label = std::make_unique<CTextLabel>();
    // The label goes into the switch, which owns it afterwards. The returned reference is used to
    // fill it.
    CTextLabel& added = BuiltChild<CTextSwitch>(window, rowKey).AddChild(std::move(label), 0);
    added.GetFont().SetText(Sjis(text));
    added.UpdateText();
    added.SetPosition(TextX, y);
}

} // namespace

void CStageObjectiveWindow::BuildText(CSceneContext& context)
{
    BuildFrame(context);
    // Rows sit at y 110, 218 and 327, all at x 28.
    AddStageText(*this, VictoryKey, texts_.victory, 110);
    AddStageText(*this, DefeatKey, texts_.defeat, 218);
    AddStageText(*this, BonusKey, texts_.bonus, 327);
}

} // namespace QLN::SLG

/*
 * Builds and refreshes the save screen's detail panel. Build lays out the fixed frames, the
 * chapter number and the title label, and starts with the details hidden. Reset reads the slot in
 * variable 1 from the save-load context, fills the chapter and title from the scenario list, and
 * passes the picture character to ShowFigure. ShowFigure remembers which character it loaded, so
 * hovering over saves of the same character does not reload the symbol file.
 */
#include "story/saves/save_detail_panel.h"

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/widgets/unit_button.h"
#include "framework/windows/window_builder.h"
#include "story/saves/save_load_context.h"

namespace QLN {
namespace {

constexpr int DigitsGraphic = 225;
constexpr int White = 0xFFFFFF;
constexpr int FigureX = 545;
constexpr int FigureY = 55;

} // namespace

void CSaveDetailPanel::Build(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(FrameKey, 252, 0, 0);
    build.Number(ChapterKey, DigitsGraphic, 60, 23);
    build.Label(TitleKey, 20, 29).GetFont().SetColor(White);
    build.Sprite(FigureFrameKey, 26, 540, 50);
    ShowDetails(false);
}

void CSaveDetailPanel::Reset(CSceneContext& context)
{
    const auto* screen = dynamic_cast<const CSaveLoadContext*>(&context);
    const CSaveSummary* summary =
        screen ? screen->FindSummary(context.GetVariable(CSaveLoadContext::VariableSlot)) : nullptr;
    ShowDetails(summary != nullptr);
    if (!summary) return;

    const CScenarioList& scenarios = GetGameDatabase(context).scenarios;
    const bool known = scenarios.Find(summary->currentScenario) != nullptr;
    const int chapter = scenarios.GetChapterNumber(summary->currentScenario);
    CNumberNode& number = BuiltChild<CNumberNode>(*this, ChapterKey);
    number.SetValue(chapter);
    // A chapter of one digit is drawn at x 56 and a longer one at x 62: chapter 7 goes to 56,
    // chapter 12 to 62.
    number.SetPosition(chapter <= 9 ? 56 : 62, 23);
    // The value is set even when the scenario is not in the list, but it is then hidden.
    number.SetVisible(known);
    CTextLabel& title = BuiltChild<CTextLabel>(*this, TitleKey);
    title.GetFont().SetText(scenarios.GetTitle(summary->currentScenario));
    title.UpdateText();
    ShowFigure(context, summary->pictureCharacter);
}

void CSaveDetailPanel::ShowDetails(bool shown)
{
    for (int key : {ChapterKey, TitleKey, FigureKey}) {
        if (CNode* child = FindChild(key)) child->SetVisible(shown);
    }
}

void CSaveDetailPanel::ShowFigure(CSceneContext& context, int characterId)
{
    CNode* shown = FindChild(FigureKey);
    // The same character with its node still present keeps the loaded library; if the node is
    // gone, even the same id is loaded again.
    if (shown && characterId == figureCharacter_) return;
    RemoveChildren(FigureKey);
    // The id is cleared before any early return, so a failed load leaves -1 and a later call for
    // the same character tries again.
    figureCharacter_ = -1;
    const CChara* chara = characterId >= 0 ? GetGameDatabase(context).charas.Find(characterId) : nullptr;
    if (!chara) return;
    figures_.Clear();
    LoadSymbolFile(figures_, ConfigTable.GetFileNameById(chara->mapSymbolId));
    // A library without the sprite named AFTER_LEFT adds no figure, and figureCharacter_ stays -1.
    if (figures_.GetSprites().FindSprite("AFTER_LEFT") < 0) return;
    auto figure = std::make_unique<CUnitButton>();
    figure->GetMarks().SetVisible(false);
    figure->SetActive(false);
    figure->SetState(CUnitButton::StatePressed);
    figure->SetPosition(FigureX, FigureY);
    figure->SetFigureSprites(figures_.GetSprites());
    AddChild(std::move(figure), FigureKey);
    figureCharacter_ = characterId;
}

} // namespace QLN

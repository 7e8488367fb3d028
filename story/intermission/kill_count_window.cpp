/*
 * Fills the main menu's top-scorer window. OnInit builds the frame, the emblem, the caption, the
 * count and an inactive figure button once. Reset then scans the intermission party for the member
 * with the most kills and shows that count, with the emblem from EmblemKills on. It also shows the
 * member's figure and writes the member's character id into the campaign summary's picture
 * character.
 */
#include "story/intermission/kill_count_window.h"

#include "database/game_database.h"
#include "framework/widgets/unit_button.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"

namespace QLN {
namespace {

constexpr int White = 0xFFFFFF;
constexpr int LabelSize = 12;

// The first member with the most kills; null for an empty party.
CPartyMember* FindTopScorer(CIntermissionContext& party)
{
    CPartyMember* best = nullptr;
    int bestKills = -1;
    // This loop runs on the context's shared partyCursor, so the cursor is left at the party's
    // size afterwards. Starting bestKills at -1 lets a member with 0 kills still be chosen, and
    // the strict comparison keeps the earlier of two tied members.
    for (party.partyCursor = 0; party.partyCursor < static_cast<int>(party.partyList.size()); ++party.partyCursor) {
        CPartyMember* member = party.FindMember(party.partyList[party.partyCursor]);
        if (member && member->status.kills > bestKills) {
            best = member;
            bestKills = member->status.kills;
        }
    }
    return best;
}

} // namespace

void CKillCountWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(FrameKey, 26, 0, 0);
    build.Sprite(EmblemKey, 27, 60, -9);
    build.ColouredLabel(CaptionKey, "撃墜数", 3, 23, LabelSize, White);
    build.Number(CountKey, 209, 82, 34);
    // The figure is only a picture: it is pressed, inactive and has its marks hidden, so it reacts
    // to nothing.
    auto figure = std::make_unique<CUnitButton>();
    figure->SetPosition(115, 36);
    figure->SetActive(false);
    figure->SetState(CUnitButton::StatePressed);
    figure->GetMarks().SetVisible(false);
    build.Add(std::move(figure), FigureKey);
}

void CKillCountWindow::Reset(CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    // A context that is not the intermission's is treated like an empty party: the count shows 0
    // and the emblem and figure are hidden.
    CPartyMember* top = party ? FindTopScorer(*party) : nullptr;
    const int kills = top ? top->status.kills : 0;
    BuiltChild<CNode>(*this, EmblemKey).SetVisible(kills >= EmblemKills);
    BuiltChild<CNumberNode>(*this, CountKey).SetValue(kills);
    auto& figure = BuiltChild<CUnitButton>(*this, FigureKey);
    figure.SetVisible(top != nullptr);
    if (!top) return;
    GetGameDatabase(context).campaign.summary.pictureCharacter = top->status.characterId;
    figure.SetFigureSprites(top->figureSymbols.GetSprites());
}

} // namespace QLN

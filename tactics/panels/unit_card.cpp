#include "tactics/panels/unit_card.h"

#include <memory>
#include <vector>

#include "database/game_database.h"
#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/panels/pip_grid_window.h"
#include "tactics/panels/unit_panel.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr const char* UnknownName = "？？？";
// The portrait stands on this line.
constexpr int PortraitFloor = 85;
constexpr int PortraitX = 10;
// What stands for a hidden number, ending where the number ends and as low.
constexpr const char* UnknownNumber = "??";
constexpr int MarkSize = 12;
constexpr int MarkRise = 12;

// Where a number the card shows ends: its right edge and its bottom line.
struct NumberEnd {
    int right;
    int bottom;
};

// A number placed in a holder at (x, y) of the card.
NumberEnd EndOf(const CNode& number, int x = 0, int y = 0) { return {x + number.GetX(), y + number.GetY()}; }

// Every number of the card: the level, the experience, each gauge's value
// and maximum, and the morale.
std::vector<NumberEnd> NumberEnds(CUnitCard& card)
{
    std::vector<NumberEnd> ends;
    for (int key : {CUnitCard::LevelKey, CUnitCard::ExperienceKey, CUnitCard::MoraleKey})
        ends.push_back(EndOf(BuiltChild<CNode>(card, key)));
    for (int key : {CUnitCard::HpKey, CUnitCard::EnKey, CUnitCard::SpKey}) {
        auto& gauge = BuiltChild<CGauge>(card, key);
        ends.push_back(EndOf(*gauge.GetValueSwitch().GetChild(CGauge::FaceNormal), gauge.GetX(), gauge.GetY()));
        ends.push_back(EndOf(gauge.GetMaximum(), gauge.GetX(), gauge.GetY()));
    }
    return ends;
}

// The cover of an unrevealed unit's numbers: a mark in each one's place, so
// that no caption or slash of a row is left standing alone.
std::unique_ptr<CNodeList> MakeCover(CUnitCard& card, CSceneContext& context)
{
    auto cover = std::make_unique<CNodeList>();
    CWindowBuilder marks(*cover, context);
    int key = 0;
    for (const NumberEnd& end : NumberEnds(card)) {
        CTextLabel& mark = marks.FixedLabel(key++, UnknownNumber, 0, 0, MarkSize);
        mark.SetPosition(end.right - mark.GetTextPlane().GetPlane()->GetWidth(), end.bottom - MarkRise);
    }
    return cover;
}

} // namespace

void CUnitCard::OnInit(CSceneContext& context)
{
    CUnitSummaryWindow::OnInit(context);
    auto grid = std::make_unique<CPipGridWindow>();
    grid->SetVisible(false);
    CWindowBuilder build(*this, context);
    build.Add(std::move(grid), PipGridKey).OnInit(context);
    build.Add(MakeCover(*this, context), CoverKey);
}

void CUnitCard::Reset(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    const CUnit* unit = world.GetTargetUnit();
    SetVisible(unit != nullptr);
    if (unit == nullptr) return;
    const CUnitStatus& status = unit->status;
    const bool revealed = unit->position.revealed;
    CFaceMap& faces = world.GetDatabase().faces;

    auto& portrait = BuiltChild<CSpriteNode>(*this, PortraitKey);
    faces.SetFaceSpriteByName(portrait, status.faceId, "DEFAULT", 0, PortraitX, 0, false);
    int width = 0;
    int height = 0;
    portrait.GetSize(width, height);
    portrait.SetPosition(portrait.GetX(), PortraitFloor - height);

    const CFace* face = faces.GetFace(status.faceId);
    auto& name = BuiltChild<CTextLabel>(*this, NameKey);
    name.GetFont().SetText(revealed && face ? face->name : Sjis(UnknownName));
    name.UpdateText();

    BuiltChild<CNode>(*this, SideKey).SetState(unit->side);
    BuiltChild<CNode>(*this, SideKey).SetVisible(revealed);
    for (const auto& [key, value] : {std::pair{LevelKey, status.level}, std::pair{ExperienceKey, status.experience},
                                     std::pair{MoraleKey, status.morale}}) {
        auto& number = BuiltChild<CNumberNode>(*this, key);
        number.SetValue(value);
        number.SetVisible(revealed);
    }
    ShowUnitGauge(BuiltChild<CGauge>(*this, HpKey), status.GetHp(), status.battle.hp, revealed);
    // The HP slash stays between the marks, as the EN and SP slashes of the
    // frame do.
    BuiltChild<CGauge>(*this, HpKey).GetSeparator().SetVisible(true);
    ShowUnitGauge(BuiltChild<CGauge>(*this, EnKey), status.GetEn(), status.battle.en, revealed);
    ShowUnitGauge(BuiltChild<CGauge>(*this, SpKey), status.GetSp(), status.fund.sp, revealed);
    BuiltChild<CNode>(*this, CoverKey).SetVisible(!revealed);
}

} // namespace QLN::SLG

#include "tactics/panels/unit_card.h"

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
constexpr int CoverX = 262;
constexpr int CoverY = 55;

} // namespace

void CUnitCard::OnInit(CSceneContext& context)
{
    CUnitSummaryWindow::OnInit(context);
    auto grid = std::make_unique<CPipGridWindow>();
    grid->SetVisible(false);
    CWindowBuilder build(*this, context);
    build.Add(std::move(grid), PipGridKey).OnInit(context);
    // Beside the EN bar's end, under no bar: the gauges keep their own rows.
    build.FixedLabel(CoverKey, UnknownName, CoverX, CoverY);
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
    ShowUnitGauge(BuiltChild<CGauge>(*this, EnKey), status.GetEn(), status.battle.en, revealed);
    ShowUnitGauge(BuiltChild<CGauge>(*this, SpKey), status.GetSp(), status.fund.sp, revealed);
    BuiltChild<CNode>(*this, CoverKey).SetVisible(!revealed);
}

} // namespace QLN::SLG

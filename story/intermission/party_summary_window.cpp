/*
 * This fills the selected member's summary: portrait, level, experience, name, side badge, HP, EN
 * and SP gauges, and morale. The whole window is hidden while no member is selected. The
 * portrait's placement depends on the window's state: in ModeMainMenu its bottom rests on
 * PortraitFloor, and in any other state its top is at y 10.
 */
#include "story/intermission/party_summary_window.h"

#include "database/game_database.h"
#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_context.h"

namespace QLN {
namespace {

enum Key {
    PortraitKey = 1,
    LevelKey = 3,
    ExperienceKey = 5,
    NameKey = 6,
    SideBadgeKey = 7,
    HpKey = 9,
    EnKey = 11,
    SpKey = 13,
    MoraleKey = 14,
};
// The badge's states are the map's sides; party members are the player's.
constexpr int PlayerSideBadge = 0;
// In the main menu the portrait stands on this line.
constexpr int PortraitFloor = 85;

void FillGauge(CCompositeNode& window, int key, int value)
{
    auto& gauge = BuiltChild<CGauge>(window, key);
    // The maximum is set to the value itself, so each gauge shows full. StateRecompute then asks
    // the gauge to lay itself out again from both numbers.
    gauge.GetMaximum().SetValue(value);
    gauge.SetValue(value);
    gauge.SetState(CGauge::StateRecompute);
}

} // namespace

void CPartySummaryWindow::Reset(CSceneContext& context)
{
    auto* party = dynamic_cast<CIntermissionContext*>(&context);
    const CPartyMember* member = party ? party->GetSelectedMember() : nullptr;
    SetVisible(member != nullptr);
    if (!member) return;
    const CPartyStatus& status = member->status;
    ShowPortrait(context, status.faceId);
    BuiltChild<CNumberNode>(*this, LevelKey).SetValue(status.level);
    BuiltChild<CNumberNode>(*this, ExperienceKey).SetValue(status.experience);
    ShowName(context, status.faceId);
    // Party members always show the player's badge.
    BuiltChild<CNode>(*this, SideBadgeKey).SetState(PlayerSideBadge);
    FillGauge(*this, HpKey, status.GetHp());
    FillGauge(*this, EnKey, status.GetEn());
    FillGauge(*this, SpKey, status.GetSp());
    BuiltChild<CNumberNode>(*this, MoraleKey).SetValue(status.morale);
}

void CPartySummaryWindow::ShowPortrait(CSceneContext& context, int faceId)
{
    auto& portrait = BuiltChild<CSpriteNode>(*this, PortraitKey);
    const bool mainMenu = GetState() == ModeMainMenu;
    GetGameDatabase(context).faces.SetFaceSpriteByName(portrait, faceId, "DEFAULT", 0, mainMenu ? 10 : 25, 0, !mainMenu);
    if (!mainMenu) {
        // Outside the main menu the portrait's top is fixed at y 10, whatever its size.
        portrait.SetPosition(portrait.GetX(), 10);
        return;
    }
    int width = 0;
    int height = 0;
    portrait.GetSize(width, height);
    // The portrait is lifted by its own height. A 60-pixel portrait is placed at y 25, so its foot
    // is at 85.
    portrait.SetPosition(portrait.GetX(), PortraitFloor - height);
}

void CPartySummaryWindow::ShowName(CSceneContext& context, int faceId)
{
    const CFace* face = GetGameDatabase(context).faces.GetFace(faceId);
    auto& name = BuiltChild<CTextLabel>(*this, NameKey);
    // An unknown face shows an empty name instead of leaving the previous one.
    name.GetFont().SetText(face ? face->name : std::string());
    name.UpdateText();
}

} // namespace QLN

/*
 * Shows the target unit's remaining support attacks and defences, each over the level of its
 * ability, together with its spirit-effect icons and timed-state words. OnInit builds the frame,
 * two value/max panels, the icon bar and the word row under the Key values. Reset finds the target
 * unit on every call and fills each of them by key.
 */
#include "tactics/panels/unit_support_window.h"

#include "framework/widgets/value_max_panel.h"
#include "framework/windows/window_builder.h"
#include "tactics/panels/label_row.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// The abilities whose levels are the most support attacks and defences.
constexpr int SupportAttackAbility = 5;
constexpr int SupportDefenceAbility = 6;

void AddCountPanel(CWindowBuilder& build, int key, int y)
{
    CValueMaxPanel& panel = build.Add(std::make_unique<CValueMaxPanel>(), key);
    // Within each row, the value sits at x 99, the slash at 107 and the maximum at 117, all at the
    // row's y.
    build.AddFaces(panel.GetValueSwitch(), 99, y, {{CValueMaxPanel::FaceNormal, 209}, {CValueMaxPanel::FaceWarning, 215}});
    build.Layout().AttachSprite(panel.GetSeparator(), 210, 107, y);
    build.Layout().AttachNumberSprites(panel.GetMaximum(), 209, 117, y);
}

// A unit without the ability shows its count over 0, in normal digits.
void ShowCount(CValueMaxPanel& panel, int left, int abilityLevel)
{
    panel.SetValue(left);
    // A negative ability level is read as lacking the ability.
    panel.GetMaximum().SetValue(abilityLevel < 0 ? 0 : abilityLevel);
    if (abilityLevel < 0) panel.GetValueSwitch().SetState(CValueMaxPanel::FaceNormal);
}

} // namespace

void CUnitSupportWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(FrameKey, 264, 0, 0);
    // The attacks row sits at y 30 and the defences row at y 48.
    AddCountPanel(build, AttacksKey, 30);
    AddCountPanel(build, DefencesKey, 48);
    build.Add(std::make_unique<CEffectIconBar>(CEffectIconBar::LayoutTwoLines), EffectsKey).SetPosition(142, 17);
    build.Add(std::make_unique<CStatusWordRow>(), StatesKey).SetPosition(86, 68);
}

void CUnitSupportWindow::Reset(CSceneContext& context)
{
    const CUnit* unit = dynamic_cast<CWorld&>(context).GetTargetUnit();
    SetVisible(unit != nullptr);
    if (unit == nullptr) return;
    const CUnitStatus& status = unit->status;
    // The ability level goes in as the maximum; ShowCount turns a negative level into 0.
    ShowCount(BuiltChild<CValueMaxPanel>(*this, AttacksKey), status.supportAttacks,
              status.GetTalentLevel(SupportAttackAbility));
    ShowCount(BuiltChild<CValueMaxPanel>(*this, DefencesKey), status.supportDefences,
              status.GetTalentLevel(SupportDefenceAbility));
    BuiltChild<CEffectIconBar>(*this, EffectsKey).ShowFlags(status.spiritFlags);
    BuiltChild<CStatusWordRow>(*this, StatesKey).ShowCounters(status.statusCounters);
}

} // namespace QLN::SLG

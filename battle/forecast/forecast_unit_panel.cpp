/*
 * Extends the map's unit panel with a role label, built after the base panel's children, placed by
 * the panel's side and filled by SetRoleLabel.
 */
#include "battle/forecast/forecast_unit_panel.h"

#include "battle/forecast/forecast_text.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN::Battle {
namespace {

constexpr int RoleLabelSize = 12;
constexpr int RoleLabelX[2] = {14, 203};
constexpr int RoleLabelY = 25;

} // namespace

void CForecastUnitPanel::OnInit(CSceneContext& context)
{
    CUnitPanel::OnInit(context);
    // Side 0 takes the left x; any other side takes the right one.
    CTextLabel& role = CWindowBuilder(*this, context).Label(RoleKey, RoleLabelX[GetSide() == 0 ? 0 : 1], RoleLabelY);
    role.GetFont().SetSize(RoleLabelSize);
}

void CForecastUnitPanel::SetRoleLabel(bool isDefender)
{
    ShowText(BuiltChild<CTextLabel>(*this, RoleKey), Sjis(isDefender ? "反撃" : "攻撃"));
}

} // namespace QLN::Battle

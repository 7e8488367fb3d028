// The battle demo's status panel: gauge drops and the role caption.
#include "battle/demo/demo_status_panel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "battle/forecast/forecast_text.h"
#include "framework/widgets/gauge.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN::Demo {
namespace {

// Indexed by caption kind 0..3, and built once on first use.
const std::array<std::string, 4>& Captions()
{
    static const std::array<std::string, 4> captions = {Sjis("攻撃"), Sjis("反撃"), Sjis("援攻"), Sjis("援防")};
    return captions;
}

} // namespace

void CDemoStatusPanel::OnInit(CSceneContext& context)
{
    CForecastUnitPanel::OnInit(context);
    // A cast gives null when the key is missing or names another node type; GetGauge then returns
    // null, and drops do nothing.
    hpGauge_ = dynamic_cast<CGauge*>(FindChild(HpKey));
    enGauge_ = dynamic_cast<CGauge*>(FindChild(EnKey));
}

CGauge* CDemoStatusPanel::GetGauge(int type) const
{
    return type == HpDrop ? hpGauge_ : type == EnDrop ? enGauge_ : nullptr;
}

void CDemoStatusPanel::StartGaugeDrop(int amount, int type)
{
    // The state is set even without a gauge, and Update then returns at once each frame.
    SetState(type);
    const CGauge* gauge = GetGauge(type);
    if (gauge == nullptr) return;
    const int value = gauge->GetValue();
    // Amounts come from the exchange: worked out in 64 bits, kept in range.
    const int64_t target = std::clamp<int64_t>(int64_t{value} - amount, 0, INT_MAX);
    // The drop starts from the gauge's current value, so a new drop continues from where a running
    // one stands.
    drop_.Set(value, static_cast<int>(target), DropFrames);
}

void CDemoStatusPanel::Update(CSceneContext&)
{
    CGauge* gauge = GetGauge(GetState());
    if (gauge == nullptr) return;
    drop_.Inc();
    gauge->SetValue(drop_.Get());
    // Leaving the state stops Update from touching the gauge until the next drop.
    if (drop_.IsEnd()) SetState(NoDrop);
}

void CDemoStatusPanel::SetCaption(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(Captions().size())) return;
    Battle::ShowText(BuiltChild<CTextLabel>(*this, RoleKey), Captions()[static_cast<size_t>(kind)]);
}

} // namespace QLN::Demo

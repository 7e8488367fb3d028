/*
 * Adopts the three parts, puts each new value into every face with its face picked by sign, and
 * draws the value on top.
 */
#include "framework/widgets/value_max_panel.h"

#include "framework/widgets/adopt_parts.h"

namespace QLN {

CValueMaxPanel::CValueMaxPanel()
{
    AdoptParts(*this, {&value_, &maximum_, &separator_});
}

void CValueMaxPanel::SetValue(int value)
{
    value_.SetValue(value);
    // The face is switched after every face holds the value, so either face shows the current
    // number.
    value_.SetState(value <= 0 ? FaceWarning : FaceNormal);
}

void CValueMaxPanel::Draw(CSceneContext& context)
{
    DispatchParts(context, {&separator_, &maximum_, &value_});
}

} // namespace QLN

/*
 * Draws each panel's parts back to front; the bar panel puts its background and bar beneath the
 * icon and number it inherits.
 */
#include "framework/widgets/icon_number_panel.h"

namespace QLN {

void CIconNumberPanel::Draw(CSceneContext& context)
{
    icon_.Draw(context);
    number_.Draw(context);
}

void CIconNumberBarPanel::Draw(CSceneContext& context)
{
    barBackground_.Draw(context);
    bar_.Draw(context);
    CIconNumberPanel::Draw(context);
}

void CLabelNumberPanel::Draw(CSceneContext& context)
{
    label_.Draw(context);
    number_.Draw(context);
}

} // namespace QLN

/*
 * Re-renders a label only when its text changes; equal text costs one comparison.
 */
#include "battle/forecast/forecast_text.h"

namespace QLN::Battle {

void ShowText(CTextLabel& label, const std::string& cp932)
{
    CFontSettings& font = label.GetFont();
    if (font.GetText() == cp932) return;
    font.SetText(cp932);
    label.UpdateText();
}

} // namespace QLN::Battle

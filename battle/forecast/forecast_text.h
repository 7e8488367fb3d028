// Texts of the forecast windows: rendered only when they change, so an open
// forecast renders nothing per frame.
#pragma once

#include <string>

#include "framework/draw/text_label.h"

namespace QLN::Battle {

// Sets the label's text (Shift-JIS) and renders it when it differs from the
// last one.
void ShowText(CTextLabel& label, const std::string& cp932);

} // namespace QLN::Battle

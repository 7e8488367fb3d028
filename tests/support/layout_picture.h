// Which picture of a layout graphic an element shows, for windows that pick
// one of a graphic's pictures (a frame per side).
#pragma once

#include <cstddef>

#include "framework/draw/gui_library.h"
#include "framework/draw/sprite_node.h"

namespace QLN::Testing {

// Whether the element shows the graphic's sprite `picture`: the same plane
// and rectangle. False for a graphic or picture the layout lacks.
inline bool ShowsPicture(const CSpriteNode& element, GUI::CGuiLibrary& layout, int id, size_t picture)
{
    const GUI::CGuiGraphic* graphic = layout.FindGraphic(id);
    if (graphic == nullptr || picture >= graphic->sprites.size()) return false;
    Draw::CSprite expected;
    layout.GetSprite(expected, graphic->sprites[picture]);
    const Draw::CSprite& shown = element.GetSprite();
    return expected.plane && shown.plane == expected.plane && shown.rect.left == expected.rect.left &&
           shown.rect.top == expected.rect.top && shown.rect.right == expected.rect.right &&
           shown.rect.bottom == expected.rect.bottom;
}

} // namespace QLN::Testing

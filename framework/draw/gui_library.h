// Screen layouts: a CGuiLibrary is the sprite set of a layout file plus its
// graphics (one-sprite graphics, three-state buttons, twelve-sprite number
// faces, animations) numbered in file order; windows are built by attaching
// a graphic by number to an element at fixed coordinates.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/draw/sprite_set.h"

namespace QLN {
class CButton;
class CSpriteNode;
class CNumberNode;
}

namespace QLN::GUI {

// A graphic, button or number face: its sprite indices in the layout's
// sprite set.
struct CGuiGraphic {
    virtual ~CGuiGraphic() = default;
    std::vector<int> sprites;
};

// An animation: one sprite index per frame, and each frame's change value.
struct CGuiAnime : CGuiGraphic {
    std::vector<int> changes;
};

class CGuiLibrary : public Draw::CSpriteSet {
public:
    // Stores the record under `id`, replacing any earlier one; returns it.
    CGuiGraphic& SetGraphic(int id, std::unique_ptr<CGuiGraphic> graphic);
    // Null for an id the layout does not define.
    const CGuiGraphic* FindGraphic(int id) const;

    // Fills slot i with sprite i of the graphic. Slots the graphic has no
    // sprite for, and all slots of an unknown id, are left empty.
    void FillSprites(int id, std::span<Draw::CSprite> slots);

    // The graphic's first sprite into the element's slot; the element moves
    // to (x, y). Neither adds the element to a parent.
    void AttachSprite(CSpriteNode& element, int id, int x, int y);
    // The same with the graphic's sprite `picture`, for a graphic that holds
    // a window's picture per use (per side); a graphic without that sprite
    // gives its first, so a single picture serves every use.
    void AttachPicture(CSpriteNode& element, int id, size_t picture, int x, int y);
    // Sprites 0 to 11 of the graphic: digits 0 to 9, minus, plus.
    void AttachNumberSprites(CNumberNode& element, int id, int x, int y);
    // Sprites 0, 1 and 2: normal, hover, pressed (defined with the buttons).
    void AttachButtonSprites(CButton& button, int id, int x, int y);

private:
    std::map<int, std::unique_ptr<CGuiGraphic>> graphics_;
};

// Reads a layout file into the library. Writes the line "CGuiParser" to the
// standard output on every load.
void LoadGuiFile(CGuiLibrary& library, const std::string& fileName);

} // namespace QLN::GUI

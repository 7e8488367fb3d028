// Graphic records and the attach operations. The file's grammar and
// LoadGuiFile are in gui_parser.cpp.
#include "framework/draw/gui_library.h"

#include <utility>

#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"

namespace QLN::GUI {

CGuiGraphic& CGuiLibrary::SetGraphic(int id, std::unique_ptr<CGuiGraphic> graphic)
{
    // operator[] makes an empty slot for a new id, so one lookup serves both adding and replacing;
    // the returned reference points into the map's node, which stays put while other ids are
    // added.
    std::unique_ptr<CGuiGraphic>& stored = graphics_[id];
    stored = std::move(graphic);
    return *stored;
}

const CGuiGraphic* CGuiLibrary::FindGraphic(int id) const
{
    const auto found = graphics_.find(id);
    return found == graphics_.end() ? nullptr : found->second.get();
}

void CGuiLibrary::FillSprites(int id, std::span<Draw::CSprite> slots)
{
    const CGuiGraphic* graphic = FindGraphic(id);
    // Each slot is decided on its own: filling the twelve slots of a number from a three-sprite
    // button gives slots 0 to 2 its sprites and resets slots 3 to 11 to an empty sprite.
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (graphic && slot < graphic->sprites.size())
            GetSprite(slots[slot], graphic->sprites[slot]);
        else
            slots[slot] = Draw::CSprite();
    }
}

void CGuiLibrary::AttachSprite(CSpriteNode& element, int id, int x, int y)
{
    // A one-slot span over the element's own sprite lets the single-sprite case share FillSprites,
    // so an unknown id also clears the element's sprite.
    FillSprites(id, std::span(&element.GetSprite(), 1));
    element.SetPosition(x, y);
}

void CGuiLibrary::AttachPicture(CSpriteNode& element, int id, size_t picture, int x, int y)
{
    const CGuiGraphic* graphic = FindGraphic(id);
    // AttachSprite takes sprite 0, or clears the element when the id is unknown.
    if (graphic == nullptr || picture >= graphic->sprites.size()) return AttachSprite(element, id, x, y);
    GetSprite(element.GetSprite(), graphic->sprites[picture]);
    element.SetPosition(x, y);
}

void CGuiLibrary::AttachNumberSprites(CNumberNode& element, int id, int x, int y)
{
    // GetSprites spans all twelve slots, so a graphic with fewer sprites leaves the higher digits
    // and signs empty.
    FillSprites(id, element.GetSprites());
    element.SetPosition(x, y);
}

} // namespace QLN::GUI

// Sprite lookups by index and name. The file's grammar and Load are in
// sprite_parser.cpp.
#include "framework/draw/sprite_set.h"

#include <cstdint>

#include "framework/node.h"

namespace QLN::Draw {

// Subtracting in 64 bits keeps extreme coordinates from overflowing before SaturateToInt narrows
// the result.
int CSprite::GetWidth() const { return SaturateToInt(int64_t{rect.right} - rect.left); }
int CSprite::GetHeight() const { return SaturateToInt(int64_t{rect.bottom} - rect.top); }

void CSpriteSet::GetSprite(CSprite& out, int index)
{
    // operator[] inserts a default definition under an unknown index, so this lookup can grow the
    // map.
    const CSpriteDef& definition = definitions_[index];
    out.plane = planes_.GetPlane(definition.plane);
    out.rect = {definition.left, definition.top, definition.right, definition.bottom};
    out.offsetX = definition.offsetX;
    out.offsetY = definition.offsetY;
}

// The index from FindAsked goes straight to GetSprite, so an unknown name also stores a default
// definition under that index.
void CSpriteSet::GetSpriteByName(CSprite& out, std::string_view name) { GetSprite(out, names_.FindAsked(name, "sprite")); }

void CSpriteSet::Clear()
{
    definitions_.clear();
    planes_.ReleaseAll();
    names_ = CNameTable();
}

} // namespace QLN::Draw

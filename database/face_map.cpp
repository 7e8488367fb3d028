// Placing face sprites: the expression's frame into the node, then the
// portrait cut and the cleared offset.
#include "database/face_map.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace QLN {
namespace {

// Sprite offsets come from data: the window is worked out in 64 bits.
int WindowEdge(int64_t value, int limit)
{
    return static_cast<int>(std::clamp<int64_t>(value, 0, limit));
}

// The 100 x 75 window that starts at the sprite's offset, kept on its plane.
void CropToPortrait(Draw::CSprite& sprite)
{
    RECT& rect = sprite.rect;
    const int64_t left = int64_t{rect.left} + sprite.offsetX;
    const int64_t top = int64_t{rect.top} + sprite.offsetY;
    const int width = sprite.plane ? sprite.plane->GetWidth() : 0;
    const int height = sprite.plane ? sprite.plane->GetHeight() : 0;
    rect = {WindowEdge(left, width), WindowEdge(top, height), WindowEdge(left + PortraitWidth, width),
            WindowEdge(top + PortraitHeight, height)};
}

// A placed sprite is cut when asked and loses its offset; a failed placing
// leaves the node with an empty sprite.
void FinishPlacing(CSpriteNode& target, bool placed, bool crop)
{
    Draw::CSprite& sprite = target.GetSprite();
    if (!placed) {
        sprite = Draw::CSprite();
        return;
    }
    if (crop) CropToPortrait(sprite);
    sprite.offsetX = 0;
    sprite.offsetY = 0;
}

} // namespace

bool CFace::SetExpressionSprite(CSpriteNode& target, std::string_view expressionName, int frame, int x, int y)
{
    return SetExpressionSpriteByNumber(target, expressionNames.Find(expressionName), frame, x, y);
}

bool CFace::SetExpressionSpriteByNumber(CSpriteNode& target, int expression, int frame, int x, int y)
{
    const auto found = expressions.find(expression);
    const bool known = found != expressions.end() && frame >= 0 && frame < static_cast<int>(found->second.size())
        && found->second[frame] >= 0;
    if (!known) {
        target.GetSprite() = Draw::CSprite();
        return false;
    }
    spriteSet.GetSprite(target.GetSprite(), found->second[frame]);
    target.SetPosition(x, y);
    return true;
}

CFace* CFaceMap::GetFace(int faceNumber)
{
    return const_cast<CFace*>(std::as_const(*this).GetFace(faceNumber));
}

const CFace* CFaceMap::GetFace(int faceNumber) const
{
    const auto found = faces.find(faceNumber);
    return found == faces.end() ? nullptr : found->second.get();
}

void CFaceMap::SetFaceSprite(CSpriteNode& target, int faceNumber, int expression, int frame, int x, int y,
                             bool crop)
{
    CFace* face = GetFace(faceNumber);
    const bool placed = face != nullptr && face->SetExpressionSpriteByNumber(target, expression, frame, x, y);
    FinishPlacing(target, placed, crop);
}

void CFaceMap::SetFaceSpriteByName(CSpriteNode& target, int faceNumber, std::string_view expressionName, int frame,
                                   int x, int y, bool crop)
{
    CFace* face = GetFace(faceNumber);
    const bool placed = face != nullptr && face->SetExpressionSprite(target, expressionName, frame, x, y);
    FinishPlacing(target, placed, crop);
}

} // namespace QLN

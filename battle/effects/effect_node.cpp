/*
 * Helpers shared by the effect nodes: Finish passes FinishedState to the parent mode, and
 * SetFigureSprite loads a unit's named figure sprite.
 */
#include "battle/effects/effect_node.h"

#include "framework/draw/sprite_node.h"
#include "tactics/world/unit.h"

namespace QLN::Battle {

void CEffectNode::Finish()
{
    if (GetParent()) GetParent()->SetState(FinishedState);
}

void SetFigureSprite(CSpriteNode& figure, SLG::CUnit* unit, std::string_view spriteName)
{
    // Cleared first, so each early return leaves an empty sprite rather than the previous unit's
    // figure.
    figure.GetSprite() = Draw::CSprite{};
    if (unit == nullptr) return;
    Draw::CSpriteSet& sprites = unit->GetSymbols().GetSprites();
    if (sprites.FindSprite(spriteName) < 0) return;
    sprites.GetSpriteByName(figure.GetSprite(), spriteName);
}

} // namespace QLN::Battle

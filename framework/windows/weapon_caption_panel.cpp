/*
 * Builds the weapon caption panel as a fixed set of sprites taken from the caption table.
 */
#include "framework/windows/weapon_caption_panel.h"

#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr struct {
    int graphic;
    int x;
    int y;
} Captions[] = {
    {125, 0, 0}, {127, 0, 20}, {95, 107, 20}, {96, 151, 20}, {128, 0, 39},
    {95, 107, 39}, {96, 151, 39}, {126, 200, 0}, {129, 200, 20},
};

} // namespace

void CWeaponCaptionPanel::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    int key = 0;
    // Keys run 0 to 8 in table order, so the second entry with graphic 95 is key 5.
    for (const auto& caption : Captions) build.Sprite(key++, caption.graphic, caption.x, caption.y);
}

} // namespace QLN

/*
 * Lays out the fixed parts of the experience window in Reset. The two click nodes write the same
 * state, and the frame sprites are placed. Empty labels, numbers and a figure slot sit at the Key
 * indices for a derived mode to fill.
 */
#include "tactics/modes/dialogs/experience_window_mode.h"

#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"

namespace QLN::SLG {
namespace {

// The same digit sprite serves all three gain numbers.
constexpr int GainDigits = 209;

} // namespace

void CExperienceWindowMode::Reset(CSceneContext& context)
{
    SetPosition(210, 55);
    CWindowBuilder build(*this, context);
    AddChild(std::make_unique<CLeftClickNode>(StateClicked), 0);
    // Both clicks write StateClicked, so either one closes the window.
    AddChild(std::make_unique<CRightClickNode>(StateClicked), 1);
    build.Sprite(2, 274, 0, 0);
    build.Sprite(3, 173, 13, -7);
    build.Label(NameKey, 33, 40);
    build.Sprite(5, 3, 56, 75);
    // The level number switches between the normal and raised faces.
    build.NumberSwitch(LevelKey, 77, 78, {{LevelNormal, 225}, {LevelRaised, 236}});
    build.Sprite(7, 190, 117, 10);
    build.EmptySprite(FigureKey, 164, 75);
    build.Sprite(9, 90, 20, 210);
    build.Sprite(10, 193, 29, 210);
    build.Sprite(11, 194, 34, 230);
    build.Number(ExperienceKey, GainDigits, 188, 240);
    build.Sprite(13, 195, 34, 245);
    build.Number(SecondGainKey, GainDigits, 188, 255);
    build.Sprite(15, 196, 34, 260);
    build.Number(ThirdGainKey, GainDigits, 188, 270);
    build.Sprite(17, 90, 20, 275);
    build.Sprite(18, 170, 29, 275);
    build.Label(FirstLineKey, 22, 300);
    build.Label(SecondLineKey, 22, 320);
}

} // namespace QLN::SLG

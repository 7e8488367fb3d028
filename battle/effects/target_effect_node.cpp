/*
 * Holds the parts every target effect shares. Build links the figure and the number to the right
 * panel and must run before Open. Open dereferences both panel pointers, shows the right panel
 * alone with the target's figure, and restarts the step and the counter.
 */
#include "battle/effects/target_effect_node.h"

#include "framework/draw/gui_library.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

constexpr int NumberDigits = 236;

} // namespace

void CTargetEffectNode::Build(CSceneContext& context, const EffectPanels& panels)
{
    panels_ = panels;
    CNode* const right = panels_[CEffectSidePanel::SideRight];
    figure_.SetParent(CSmartPointer<CNode>::Link(right));
    figure_.SetPosition(83, 95);
    // The number's digits come from the layout and sit at 103,110 inside the right panel, next to
    // the figure at 83,95.
    EffectLayout(context).AttachNumberSprites(number_, NumberDigits, 103, 110);
    number_.SetParent(CSmartPointer<CNode>::Link(right));
    number_.SetPlusShown(true);
}

void CTargetEffectNode::Open(SLG::CWorld& world, CEffectSidePanel::Caption caption)
{
    panels_[CEffectSidePanel::SideLeft]->SetVisible(false);
    panels_[CEffectSidePanel::SideRight]->SetVisible(true);
    panels_[CEffectSidePanel::SideRight]->SetCaption(caption);
    panels_[CEffectSidePanel::SideRight]->ShowSideOf(world.GetTargetUnit(), world);
    SetFigureSprite(figure_, world.GetTargetUnit(), "BEFORE_LEFT");
    SetState(FirstStep);
    counter_ = 0;
}

} // namespace QLN::Battle

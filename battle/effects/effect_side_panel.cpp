/*
 * Builds one side panel of the on-map effects: a frame sprite, plus a state switch that holds one
 * caption sprite for each entry in Captions. Callers then pick the caption and recolour the frame
 * by a unit's side. OnInit must run first, because SetCaption and ShowSideOf do nothing while
 * frame_ or caption_ is null. Every graphic comes through EffectLayout, so a context without a
 * game builds from an empty layout.
 */
#include "battle/effects/effect_side_panel.h"

#include <memory>

#include "framework/draw/gui_library.h"
#include "framework/draw/sprite_node.h"
#include "framework/game_main.h"
#include "tactics/world/unit.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

constexpr int FrameGraphic = 272;
constexpr int CaptionY = -8;
constexpr int RightCaptionX = 8;

// One caption row: its Caption state, its graphic in the layout, and its x on a left-side panel. A
// right-side panel puts every caption at RightCaptionX.
struct CaptionLayout {
    CEffectSidePanel::Caption caption;
    int graphic;
    int leftX;
};
constexpr std::array<CaptionLayout, 8> Captions = {{
    {CEffectSidePanel::CaptionAttacker, 175, 130},
    {CEffectSidePanel::CaptionDefender, 176, 130},
    {CEffectSidePanel::CaptionSupportAttacker, 177, 102},
    {CEffectSidePanel::CaptionSupportDefender, 178, 102},
    {CEffectSidePanel::CaptionRestore, 179, 130},
    {CEffectSidePanel::CaptionUnused, 180, 130},
    {CEffectSidePanel::CaptionSpirit, 169, 130},
    {CEffectSidePanel::CaptionItem, 170, 130},
}};

std::unique_ptr<CSpriteNode> MakeSprite(GUI::CGuiLibrary& layout, int graphic, int x, int y)
{
    auto sprite = std::make_unique<CSpriteNode>();
    layout.AttachSprite(*sprite, graphic, x, y);
    return sprite;
}

} // namespace

GUI::CGuiLibrary& EffectLayout(CSceneContext& context)
{
    // The one static empty layout serves every context without a game, so callers always get a
    // usable reference.
    static GUI::CGuiLibrary empty;
    return context.game ? context.game->GetSystemLayout() : empty;
}

void CEffectSidePanel::OnInit(CSceneContext& context)
{
    // Clearing first lets OnInit run again without stacking a second frame and caption set.
    DeleteAllChildren();
    GUI::CGuiLibrary& layout = EffectLayout(context);
    auto frame = MakeSprite(layout, FrameGraphic, 0, 0);
    frame_ = frame.get();
    AddChild(std::move(frame), FrameKey);
    auto captions = std::make_unique<CStateSwitch>();
    captions->SetParent(CSmartPointer<CNode>::Link(this));
    for (const CaptionLayout& caption : Captions) {
        // The side is read from this node's own state, so the state must be set before OnInit. For
        // example, CaptionSupportAttacker lands at x 102 on a left panel and x 8 on a right one.
        const int x = GetState() == SideLeft ? caption.leftX : RightCaptionX;
        captions->AddChild(MakeSprite(layout, caption.graphic, x, CaptionY), caption.caption);
    }
    caption_ = captions.get();
    AddChild(std::move(captions), CaptionKey);
}

void CEffectSidePanel::SetCaption(Caption caption)
{
    if (caption_ != nullptr) caption_->SetState(caption);
}

void CEffectSidePanel::ShowSideOf(const SLG::CUnit* unit, CSceneContext& context)
{
    if (frame_ == nullptr) return;
    // A side the layout has no picture for takes its first, the player's.
    const int side = unit != nullptr ? unit->side : SLG::SidePlayer;
    EffectLayout(context).AttachPicture(*frame_, FrameGraphic, side >= 0 ? static_cast<size_t>(side) : 0, 0, 0);
}

} // namespace QLN::Battle

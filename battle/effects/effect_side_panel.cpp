#include "battle/effects/effect_side_panel.h"

#include <memory>

#include "framework/draw/gui_library.h"
#include "framework/draw/sprite_node.h"
#include "framework/game_main.h"

namespace QLN::Battle {
namespace {

constexpr int FrameGraphic = 272;
constexpr int CaptionY = -8;
constexpr int RightCaptionX = 8;

struct CaptionLayout {
    int graphic;
    int leftX;
};
// State 5 is built but no effect selects it.
constexpr std::array<CaptionLayout, 8> Captions = {{
    {175, 130}, {176, 130}, {177, 102}, {178, 102}, {179, 130}, {180, 130}, {169, 130}, {170, 130},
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
    static GUI::CGuiLibrary empty;
    return context.game ? context.game->GetSystemLayout() : empty;
}

void CEffectSidePanel::OnInit(CSceneContext& context)
{
    DeleteAllChildren();
    GUI::CGuiLibrary& layout = EffectLayout(context);
    AddChild(MakeSprite(layout, FrameGraphic, 0, 0), FrameKey);
    auto captions = std::make_unique<CStateSwitch>();
    captions->SetParent(CSmartPointer<CNode>::Link(this));
    for (std::size_t state = 0; state < Captions.size(); ++state) {
        const int x = GetState() == SideLeft ? Captions[state].leftX : RightCaptionX;
        captions->AddChild(MakeSprite(layout, Captions[state].graphic, x, CaptionY), static_cast<int>(state));
    }
    caption_ = captions.get();
    AddChild(std::move(captions), CaptionKey);
}

void CEffectSidePanel::SetCaption(int caption)
{
    if (caption_ != nullptr) caption_->SetState(caption);
}

} // namespace QLN::Battle

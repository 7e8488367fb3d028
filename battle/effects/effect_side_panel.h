// CEffectSidePanel: one of the two windows the on-map effects play in, a
// frame and a caption that names what the panel's unit is doing. The
// effect nodes place their figures, numbers and badges inside the panels.
#pragma once

#include <array>

#include "framework/draw/sprite_node.h"
#include "framework/node.h"
#include "framework/widgets/state_switch.h"

namespace QLN::GUI {
class CGuiLibrary;
}

namespace QLN::SLG {
class CUnit;
}

namespace QLN::Battle {

class CEffectSidePanel : public CNodeList {
public:
    enum Side { SideLeft = 0, SideRight = 1 };
    enum Caption {
        CaptionAttacker = 0,
        CaptionDefender = 1,
        CaptionSupportAttacker = 2,
        CaptionSupportDefender = 3,
        CaptionRestore = 4,
        CaptionUnused = 5,   // built, but no effect selects it
        CaptionSpirit = 6,
        CaptionItem = 7,
    };
    static constexpr int FrameKey = 0;
    static constexpr int CaptionKey = 1;

    // Builds the frame and the captions for the side held in the state.
    void OnInit(CSceneContext& context) override;

    void SetCaption(Caption caption);
    // The frame in the colour of the unit's side; the player's for no unit.
    void ShowSideOf(const SLG::CUnit* unit, CSceneContext& context);
    // -1 before OnInit.
    int GetCaption() const { return caption_ ? caption_->GetState() : -1; }
    // Null before OnInit.
    const CSpriteNode* GetFrame() const { return frame_; }

private:
    CSpriteNode* frame_ = nullptr;
    CStateSwitch* caption_ = nullptr;
};

// The two panels by side; the mode owns them, the effect nodes link them.
using EffectPanels = std::array<CEffectSidePanel*, 2>;

// The system screen layout the effects take their graphics from; an empty
// layout for a context without a game.
GUI::CGuiLibrary& EffectLayout(CSceneContext& context);

} // namespace QLN::Battle

// The spirit-command and item effects: an aura clip over the target's
// figure, then the amount the command or item gave, if any.
#pragma once

#include <array>
#include <memory>

#include "battle/effects/target_effect_node.h"
#include "framework/draw/text_label.h"
#include "tactics/map/one_shot_clip.h"

namespace QLN::Battle {

class CClipEffectNode : public CTargetEffectNode {
public:
    enum Step { StepClip = FirstStep, StepLinger = 1, StepEnd = 2 };
    enum ClipIndex { ClipBlue = 0, ClipRed = 1 };

    // What an opening shows: the clip, and the number once it has played.
    struct Choice {
        int clip = ClipBlue;
        bool showNumber = false;
        int number = 0;
    };

    void Build(CSceneContext& context, const EffectPanels& panels) override;
    void Update(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;

    int GetChosenClip() const { return chosen_; }

protected:
    // The number hidden, the chosen clip from its first frame.
    void Play(CSceneContext& context, const Choice& choice);
    // Drawn between the figure and the number.
    virtual void DrawName(CSceneContext& context) {}

private:
    // Null where the map-effect file lacks the clip.
    std::array<std::unique_ptr<SLG::COneShotClip>, 2> clips_;
    int chosen_ = ClipBlue;
    bool showNumber_ = false;
};

// The spirit command in the acting unit's chosen slot, on the target.
class CSpiritEffectNode : public CClipEffectNode {
public:
    void Build(CSceneContext& context, const EffectPanels& panels) override;
    void Reset(CSceneContext& context) override;

    CTextLabel& GetName() { return name_; }

protected:
    void DrawName(CSceneContext& context) override;

private:
    CTextLabel name_;
};

// The item in the acting unit's chosen slot, on the target.
class CItemEffectNode : public CClipEffectNode {
public:
    void Reset(CSceneContext& context) override;
};

// What a spirit command shows on the target (null: unknown); any id
// outside the table plays the blue aura without a number.
CClipEffectNode::Choice ChooseSpiritEffect(int spiritId, const SLG::CUnit* target);

} // namespace QLN::Battle

// The wait states return through the manager that runs them.
#include "framework/script/wait_state.h"

#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/script/command.h"
#include "framework/script/sound_command.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/widgets/fade_layer.h"

namespace QLN {
// A state with no manager is not ended by this call, so it goes on updating.
void ReturnFromState(const CCompositeNode& state)
{
    if (state.GetManager()) state.GetManager()->Return();
}

void CWaitBgmState::Update(CSceneContext& context)
{
    // With no music manager the wait reads Stopped and ends at once; only FadingIn and FadingOut
    // keep it waiting.
    const int state = context.music ? context.music->GetState() : CBgmManager::Stopped;
    if (state == CBgmManager::Stopped || state == CBgmManager::Playing || state == CBgmManager::Paused)
        ReturnFromState(*this);
}

void CWaitSoundState::OnInit(CSceneContext& context)
{
    // Read once at start, so the sound number comes from the value stack as it stands when the
    // state begins.
    number_ = CCommand::TakeValue(context);
}

void CWaitSoundState::Update(CSceneContext& context)
{
    if (IsSoundEffectDone(context, number_)) ReturnFromState(*this);
}

void CWaitInputState::Reset(CSceneContext&)
{
    AddChild(std::make_unique<CLeftClickNode>(StateAnswered), 0);
}

void CWaitInputState::OnInit(CSceneContext& context)
{
    // Unlocked only for the wait; Update locks it again once answered.
    if (context.input) context.input->SetLocked(false);
    SetState(StateWaiting);
}

void CWaitInputState::Update(CSceneContext& context)
{
    // With no input node nothing could answer, so the wait ends at once and leaves the lock
    // untouched.
    if (!context.input) {
        ReturnFromState(*this);
        return;
    }
    // Checked before Ctrl is read, so Ctrl seen in one frame ends the wait in the next.
    if (IsAnswered()) {
        context.input->SetLocked(true);
        ReturnFromState(*this);
        return;
    }
    const int ctrl = context.input->GetButton(CInputNode::ButtonCtrl);
    if (ctrl == CInputNode::ButtonHeld || ctrl == CInputNode::ButtonPushed) SetState(StateAnswered);
}

void CWaitFadeState::Update(CSceneContext& context)
{
    // No game or no fade layer counts as an idle fade.
    const CFadeLayer* layer = context.game ? context.game->GetFadeLayer() : nullptr;
    if (!layer || !layer->IsFading()) ReturnFromState(*this);
}

} // namespace QLN

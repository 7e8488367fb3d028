// The wait states return through the manager that runs them.
#include "framework/script/wait_state.h"

#include "framework/scene_manager.h"
#include "framework/script/command.h"
#include "framework/script/sound_command.h"
#include "framework/sound/bgm_manager.h"

namespace QLN {
namespace {

void ReturnFrom(const CCompositeNode& state)
{
    if (state.GetManager()) state.GetManager()->Return();
}

} // namespace

void CWaitBgmState::Update(CSceneContext& context)
{
    const int state = context.music ? context.music->GetState() : CBgmManager::Stopped;
    if (state == CBgmManager::Stopped || state == CBgmManager::Playing) ReturnFrom(*this);
}

void CWaitSoundState::OnInit(CSceneContext& context)
{
    number_ = CCommand::TakeValue(context);
}

void CWaitSoundState::Update(CSceneContext& context)
{
    if (IsSoundEffectDone(context, number_)) ReturnFrom(*this);
}

} // namespace QLN
